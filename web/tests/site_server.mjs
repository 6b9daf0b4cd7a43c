// A static server for the site on 127.0.0.1, on a free port, that a test
// can stop to see the page work offline.
import { createServer } from "node:http";
import { readFile } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".webmanifest": "application/manifest+json",
};

export async function serveSite(root) {
    const server = createServer(async (request, response) => {
        let path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
        if (path.endsWith("/"))
            path += "index.html";
        const file = normalize(join(root, path));
        if (!file.startsWith(normalize(root))) {
            response.writeHead(403).end();
            return;
        }
        try {
            const body = await readFile(file);
            response.writeHead(200, { "Content-Type": kTypes[extname(file)] ?? "application/octet-stream",
                "Cache-Control": "no-cache" });
            response.end(body);
        } catch {
            response.writeHead(404).end();
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}
