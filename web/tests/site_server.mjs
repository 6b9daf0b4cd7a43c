// A static server for the site on 127.0.0.1, on a free port, that a test
// can stop to see the page work offline. By default it asks the browser to
// revalidate everything; { plain: true } serves as a bare static server
// does, with no caching header but the files' dates, which lets a browser
// keep them as long as it guesses. { policy } sends that
// Content-Security-Policy with every response. The folder it serves can be
// changed on the way (server.root), as a new release is copied in.
import { createServer } from "node:http";
import { readFile, stat } from "node:fs/promises";
import { extname, join, normalize } from "node:path";

const kTypes = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".woff2": "font/woff2",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
};

export async function serveSite(root, { plain = false, policy = null } = {}) {
    const requests = [];
    const site = { root };
    const server = createServer(async (request, response) => {
        let path = decodeURIComponent(new URL(request.url, "http://127.0.0.1").pathname);
        if (path.endsWith("/"))
            path += "index.html";
        const file = normalize(join(site.root, path));
        const headers = policy === null ? {} : { "Content-Security-Policy": policy };
        if (!file.startsWith(normalize(site.root))) {
            requests.push([path, 403]);
            response.writeHead(403, headers).end();
            return;
        }
        try {
            const [body, info] = await Promise.all([readFile(file), stat(file)]);
            headers["Content-Type"] = kTypes[extname(file)] ?? "application/octet-stream";
            if (plain) {
                const modified = new Date(Math.floor(info.mtimeMs / 1000) * 1000);
                headers["Last-Modified"] = modified.toUTCString();
                const since = Date.parse(request.headers["if-modified-since"] ?? "");
                if (!Number.isNaN(since) && modified.getTime() <= since) {
                    requests.push([path, 304]);
                    response.writeHead(304, headers).end();
                    return;
                }
            } else {
                headers["Cache-Control"] = "no-cache";
            }
            requests.push([path, 200]);
            response.writeHead(200, headers);
            response.end(body);
        } catch {
            requests.push([path, 404]);
            response.writeHead(404, headers).end();
        }
    });
    await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}/`,
        // Every request so far, as [path, status].
        requests,
        set root(folder) {
            site.root = folder;
        },
        close: () => new Promise((resolve) => {
            server.close(resolve);
            server.closeAllConnections();
        }),
    };
}
