// The web page against bare pages, side by side in one run, in headless
// Chromium on 127.0.0.1:
//   - bytes on the wire for the whole site, served gzip-compressed as a
//     static server does (WOFF2 as it is: it is compressed already);
//   - time from navigation to the exercise shown, against a static
//     snapshot of the same window (the page's DOM once the exercise is
//     shown, its scripts removed, the same style sheet and faces), shown
//     once its faces are in: the floor of this job; and against a bare page
//     with one label in the same faces;
//   - the renderer's memory (proportional set size) with the page, against
//     an empty page.
// Run after a web build (./tools/test or the README's build):
//   node bench/web_bench.mjs build-web/web/site [ROUNDS (21)] [OTHER_SITE] [--network=MS,KBIT]
// With OTHER_SITE (another build of the site, say from before a change) its
// page is timed in the same rounds too, and the two pages compared. With
// --network every timed load goes through the browser's emulation of a
// network of that round-trip time and bandwidth (say a school's, shared:
// --network=40,10000), where the bytes each page fetches count, as they do
// for a pupil, and the loopback's do not.
import puppeteer from "../web/tests/node_modules/puppeteer-core/lib/esm/puppeteer/puppeteer-core.js";
import { createServer } from "node:http";
import { readFileSync, readdirSync } from "node:fs";
import { extname, join } from "node:path";
import { gzipSync } from "node:zlib";

const positional = process.argv.slice(2).filter((arg) => !arg.startsWith("--"));
const site = positional[0] ?? "build-web/web/site";
const rounds = Number(positional[1] ?? 21);
const otherSite = positional[2];
const networkArg = process.argv.find((arg) => arg.startsWith("--network="));
const network = networkArg && (() => {
    const [latency, kbit] = networkArg.slice("--network=".length).split(",").map(Number);
    // Bytes a second each way.
    return { latency, download: kbit * 1000 / 8, upload: kbit * 1000 / 8 };
})();

const kTypes = { ".html": "text/html; charset=utf-8", ".js": "text/javascript", ".css": "text/css",
    ".wasm": "application/wasm", ".woff2": "font/woff2", ".webmanifest": "application/manifest+json" };

// The bare page: a box of the window's size with one label, the page's own
// faces (all of them, declared in the page's style sheet and preloaded, as
// the page does), the label shown once they are in.
const kIndex = readFileSync(join(site, "index.html"), "utf8");
const kStyle = readFileSync(join(site, /<link rel="stylesheet" href="([^"]+)">/.exec(kIndex)[1]), "utf8");
const kBare = `<!DOCTYPE html><html lang="ru"><head><meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1"><title>bare</title>
${kIndex.match(/<link rel="preload" href="fonts[^>]*>/g).join("\n")}
<style>${kStyle.match(/@font-face [^}]*}/g).join("\n")}</style>
</head><body><div style="position:relative;width:393px;height:612px">
<div id="label" style="position:absolute;left:20px;top:125px;font:37px 'Delenie Serif';visibility:hidden">37,71 : 3 =</div>
</div><script>document.fonts.forEach((face) => face.load());
document.fonts.load("37px 'Delenie Serif'").then(() => document.fonts.ready).then(() => {
  document.getElementById("label").style.visibility = "visible";
  document.documentElement.dataset.delenie = "ready"; });</script></body></html>`;
const kEmpty = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>empty</title></head><body></body></html>";

// The static snapshot, made from the page in a first browser below.
let snapshot = "";

function body(path) {
    if (path === "/bare.html")
        return Buffer.from(kBare);
    if (path === "/snapshot.html")
        return Buffer.from(snapshot);
    if (path === "/empty.html")
        return Buffer.from(kEmpty);
    if (otherSite && path.startsWith("/other/"))
        return readFileSync(join(otherSite, path.slice("/other/".length)));
    return readFileSync(join(site, path === "/" ? "index.html" : path));
}

// Compressed once, as a static server keeps its .gz files.
const gzipped = new Map();
const compressed = (path, data) => {
    if (!gzipped.has(path))
        gzipped.set(path, gzipSync(data, { level: 9 }));
    return gzipped.get(path);
};

const server = createServer((request, response) => {
    const path = new URL(request.url, "http://127.0.0.1").pathname;
    let data;
    try {
        data = body(path);
    } catch {
        response.writeHead(404).end();
        return;
    }
    const headers = { "Content-Type": kTypes[extname(path)] ?? "text/html; charset=utf-8", "Cache-Control": "no-store" };
    if (extname(path) !== ".woff2" && /gzip/.test(request.headers["accept-encoding"] ?? "")) {
        data = compressed(path, data);
        headers["Content-Encoding"] = "gzip";
    }
    response.writeHead(200, headers).end(data);
});
await new Promise((resolve) => server.listen(0, "127.0.0.1", resolve));
const origin = `http://127.0.0.1:${server.address().port}/`;

const args = ["--disable-features=ServiceWorker"];
if (process.getuid?.() === 0)
    args.push("--no-sandbox");
const launch = () => puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args });

// Milliseconds from navigation start to the first frame with the exercise
// (or the bare label) shown. The frames are watched from inside the page,
// from its first one on: a poller sent over the protocol only once the
// document is parsed arrives tens of milliseconds after the deferred
// scripts have run, later than the page is ready, and would time its own
// arrival instead of the frame.
async function timeToShown(browser, url) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    if (network)
        await page.emulateNetworkConditions(network);
    await page.evaluateOnNewDocument(() => {
        // The snapshot runs nothing: it is shown in the frame in which all
        // its faces are in.
        const facesIn = () => location.pathname.endsWith("/snapshot.html") && document.readyState !== "loading" &&
            document.fonts.size > 0 && [...document.fonts].every((face) => face.status === "loaded");
        const watch = () => {
            if (document.documentElement?.dataset.delenie === "ready" || facesIn())
                globalThis.delenieShownAt = performance.now();
            else
                requestAnimationFrame(watch);
        };
        requestAnimationFrame(watch);
    });
    await page.goto(url, { waitUntil: "domcontentloaded" });
    const ms = await page.waitForFunction(() => globalThis.delenieShownAt, { timeout: 10000 });
    const value = await ms.jsonValue();
    await context.close();
    return value;
}

function pssOfRenderers(browser) {
    // The browser's renderer processes, by their command lines.
    let total = 0;
    for (const pid of readdirSync("/proc").filter((p) => /^\d+$/.test(p))) {
        try {
            const cmd = readFileSync(`/proc/${pid}/cmdline`, "utf8");
            if (!cmd.includes("--type=renderer") || !isChildOf(Number(pid), browser.process().pid))
                continue;
            const rollup = readFileSync(`/proc/${pid}/smaps_rollup`, "utf8");
            total += Number(/^Pss:\s+(\d+)/m.exec(rollup)[1]);
        } catch {
            // gone meanwhile
        }
    }
    return total;
}

function isChildOf(pid, ancestor) {
    for (let p = pid; p > 1;) {
        const stat = readFileSync(`/proc/${p}/stat`, "utf8");
        p = Number(stat.slice(stat.lastIndexOf(")") + 2).split(" ")[1]);
        if (p === ancestor)
            return true;
    }
    return false;
}

async function rendererMemory(url) {
    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(url);
    await page.waitForFunction((u) => u.endsWith("empty.html") || document.documentElement.dataset.delenie === "ready",
        {}, url);
    const session = await page.createCDPSession();
    await session.send("HeapProfiler.collectGarbage");
    await new Promise((resolve) => setTimeout(resolve, 300));
    const kb = pssOfRenderers(browser);
    await browser.close();
    return kb;
}

async function wireBytes(base) {
    const browser = await launch();
    const page = await browser.newPage();
    const session = await page.createCDPSession();
    await session.send("Network.enable");
    const sizes = new Map();
    const urls = new Map();
    session.on("Network.responseReceived", (e) => urls.set(e.requestId, e.response.url));
    session.on("Network.loadingFinished", (e) => sizes.set(e.requestId, e.encodedDataLength));
    await page.goto(base + "index.html");
    await page.waitForFunction(() => document.documentElement.dataset.delenie === "ready");
    await new Promise((resolve) => setTimeout(resolve, 300));
    await browser.close();
    // The browser's own ask for a favicon is no part of the site.
    const files = [...sizes].map(([id, bytes]) => [urls.get(id)?.replace(base, "") ?? id, bytes])
        .filter(([name]) => !name.endsWith("favicon.ico"));
    return files;
}

// mulberry32: a small seeded generator, so that runs repeat their order and
// their intervals.
function seededRandom(seed) {
    let state = seed;
    return () => {
        state = (state + 0x6d2b79f5) | 0;
        let t = Math.imul(state ^ (state >>> 15), 1 | state);
        t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
        return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
    };
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 === 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

// The ratio of the medians with a bootstrap 95 % interval over the
// interleaved pairs, as bench/ratio_interval.py gives it for the desktop
// programs: a stretch of load that slowed both stays in one pair.
function medianRatio(program, floor, resamples = 4000) {
    const random = seededRandom(19);
    const ratios = [];
    for (let r = 0; r < resamples; ++r) {
        const picks = program.map(() => Math.floor(random() * program.length));
        ratios.push(median(picks.map((i) => program[i])) / median(picks.map((i) => floor[i])));
    }
    ratios.sort((a, b) => a - b);
    return [median(program) / median(floor), ratios[Math.floor(0.025 * resamples)],
        ratios[Math.floor(0.975 * resamples) - 1]];
}

async function printWireBytes(base, dir, what) {
    let wire = 0;
    for (const [name, bytes] of await wireBytes(base)) {
        console.log(`  ${name.padEnd(28)} ${bytes} B`);
        wire += bytes;
    }
    // The service worker is fetched once the page has loaded; counted too.
    const worker = gzipSync(readFileSync(join(dir, "sw.js")), { level: 9 }).length;
    console.log(`  ${"sw.js (after load)".padEnd(28)} ${worker} B`);
    console.log(`${what} on the wire: ${((wire + worker) / 1024).toFixed(1)} KB (goal: at most 80 KB)`);
}
// The page's DOM once the exercise is shown, without its scripts: no
// script element, no preload of the module, no mark of being ready.
async function makeSnapshot() {
    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(origin + "index.html");
    await page.waitForFunction(() => document.documentElement.dataset.delenie === "ready");
    const html = await page.evaluate(() => {
        const copy = document.documentElement.cloneNode(true);
        copy.querySelectorAll("script, link[rel=preload][as=fetch]").forEach((e) => e.remove());
        delete copy.dataset.delenie;
        return `<!DOCTYPE html>\n${copy.outerHTML}`;
    });
    await browser.close();
    if (/<script/i.test(html) || !html.includes('id="L_pr1"'))
        throw new Error("the snapshot is not the window without its scripts");
    return html;
}
snapshot = await makeSnapshot();

await printWireBytes(origin, site, "site");
if (otherSite)
    await printWireBytes(origin + "other/", otherSite, "other site");

// Each round loads every page once, in a shuffled order, so that all see
// the same machine and none always comes after the same one.
const pages = [["page", origin + "index.html"], ["snapshot", origin + "snapshot.html"], ["bare", origin + "bare.html"]];
if (otherSite)
    pages.push(["other", origin + "other/index.html"]);
const times = Object.fromEntries(pages.map(([name]) => [name, []]));
const shuffleRandom = seededRandom(7);
const browser = await launch();
for (let i = 0; i < rounds; ++i) {
    const order = [...pages];
    for (let j = order.length - 1; j > 0; --j) {
        const k = Math.floor(shuffleRandom() * (j + 1));
        [order[j], order[k]] = [order[k], order[j]];
    }
    for (const [name, url] of order)
        times[name].push(await timeToShown(browser, url));
}
await browser.close();
const interval = (a, b) => {
    const [ratio, low, high] = medianRatio(a, b);
    return `${ratio.toFixed(3)} [${low.toFixed(3)}..${high.toFixed(3)}]`;
};
if (network)
    console.log(`network: ${network.latency} ms round trip, ${network.download * 8 / 1000} kbit/s`);
console.log(`exercise shown: ${median(times.page).toFixed(1)} ms, snapshot: ${median(times.snapshot).toFixed(1)} ms, ` +
    `bare page: ${median(times.bare).toFixed(1)} ms (medians of ${rounds}); ratio to the snapshot ` +
    `${interval(times.page, times.snapshot)} (bootstrap 95 % interval; goal: at most 1.1), to the bare page ` +
    `${interval(times.page, times.bare)}`);
if (otherSite) {
    console.log(`other site's exercise shown: ${median(times.other).toFixed(1)} ms, ratio to the bare page ` +
        `${interval(times.other, times.bare)}, to the snapshot ${interval(times.other, times.snapshot)}; this site ` +
        `against the other: ${interval(times.page, times.other)}`);
}

const withPage = [];
const empty = [];
for (let i = 0; i < 3; ++i) {
    withPage.push(await rendererMemory(origin + "index.html"));
    empty.push(await rendererMemory(origin + "empty.html"));
}
console.log(`renderer PSS: ${(median(withPage) / 1024).toFixed(1)} MB with the page, ` +
    `${(median(empty) / 1024).toFixed(1)} MB empty, ratio ${(median(withPage) / median(empty)).toFixed(2)}`);
server.close();
