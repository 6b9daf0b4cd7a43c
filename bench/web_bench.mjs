// The web page against bare pages, side by side in one run, in headless
// Chromium on 127.0.0.1:
//   - bytes on the wire for the whole site, served gzip-compressed as a
//     static server does (WOFF2 as it is: it is compressed already);
//   - time from navigation to the frame that puts the window's texts on
//     the screen, read the same way for every page (the Element Timing API),
//     as presented and as painted by the renderer's main thread,
//     against a static snapshot of the same window (the page's DOM once the
//     exercise is shown, its scripts removed, the same style sheet and
//     faces): the floor of this job; against the same snapshot that first
//     fetches and runs an empty script with an empty module in it, as the
//     page fetches and runs its own: the floor of a page that runs a
//     program; and
//     against a bare page with one label in the same faces;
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
<div id="label" elementtiming="window" style="position:absolute;left:20px;top:125px;font:37px 'Delenie Serif';visibility:hidden">37,71 : 3 =</div>
</div><script>document.fonts.forEach((face) => face.load());
document.fonts.load("37px 'Delenie Serif'").then(() => document.fonts.ready).then(() => {
  document.getElementById("label").style.visibility = "visible";
  document.documentElement.dataset.delenie = "ready"; });</script></body></html>`;
const kEmpty = "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>empty</title></head><body></body></html>";

// The static snapshot, made from the page in a first browser below, and
// the same window hidden until an empty script has compiled and
// instantiated the empty module in it (the smallest there is: its magic
// number and version), and the faces are in.
let snapshot = "";
let floor = "";
const kFloorScript = `"use strict";
(async () => {
    const running = WebAssembly.instantiate(Uint8Array.from(atob("AGFzbQEAAAA="), (c) => c.charCodeAt(0)), {});
    if (document.readyState === "loading")
        await new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve, { once: true }));
    await Promise.all([...document.querySelectorAll('link[rel="stylesheet"]')].filter((link) => link.sheet === null)
        .map((link) => new Promise((resolve) => link.addEventListener("load", resolve, { once: true }))));
    const faces = [];
    document.fonts.forEach((face) => faces.push(face.load()));
    await Promise.all([running, ...faces]);
    document.querySelector("body > .delenie-fit").hidden = false;
    document.documentElement.dataset.delenie = "ready";
})();
`;

// Every label and key of the window is timed when it is first painted. The
// mark goes on the page as served for the timed loads only (index.html?timed),
// so the bytes on the wire are the page's own; the snapshots are made from
// the marked page and carry it.
const marked = (html) => html.replace(/ class="delenie-(label|button)/g, ' elementtiming="window"$&');

function body(path) {
    if (path === "/bare.html")
        return Buffer.from(kBare);
    if (path === "/snapshot.html")
        return Buffer.from(snapshot);
    if (path === "/floor.html")
        return Buffer.from(floor);
    if (path === "/floor.js")
        return Buffer.from(kFloorScript);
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

let isolated = false;
const server = createServer((request, response) => {
    const url = new URL(request.url, "http://127.0.0.1");
    const path = url.pathname;
    const timed = url.searchParams.has("timed");
    let data;
    try {
        data = body(path);
    } catch {
        response.writeHead(404).end();
        return;
    }
    if (timed && path.endsWith("index.html"))
        data = Buffer.from(marked(data.toString("utf8")));
    const headers = { "Content-Type": kTypes[extname(path)] ?? "text/html; charset=utf-8", "Cache-Control": "no-store" };
    // The timed loads are cross-origin isolated, every page alike: only then
    // does Chromium give paint times to the hundredth of a millisecond
    // instead of in 8 ms steps, as coarse as the difference measured. Not
    // while the bytes on the wire are counted, which count headers too.
    if (isolated) {
        headers["Cross-Origin-Opener-Policy"] = "same-origin";
        headers["Cross-Origin-Embedder-Policy"] = "require-corp";
    }
    if (extname(path) !== ".woff2" && /gzip/.test(request.headers["accept-encoding"] ?? "")) {
        data = compressed(path + (timed ? "?timed" : ""), data);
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

// The render time of every element timed so far, by its id: Element Timing
// gives the time the frame that first painted it was presented, the same
// event for every page, whether a script showed the element or the parser
// did. The observer is in the page before any of its own scripts, and takes
// the entries buffered before it too.
const watchPaints = () => {
    globalThis.delenieShown = new Map();
    globalThis.deleniePainted = new Map();
    new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) {
            if (!globalThis.delenieShown.has(entry.id)) {
                globalThis.delenieShown.set(entry.id, entry.renderTime);
                globalThis.deleniePainted.set(entry.id, entry.paintTime);
            }
        }
    }).observe({ type: "element", buffered: true });
};

// Milliseconds from navigation start to the frame in which the last of the
// elements `ids` was first painted: when that frame was presented, and
// when the renderer's main thread painted it (Element Timing's paintTime,
// where the browser gives it). The second leaves out the wait for the
// compositor and the screen, and moves less from load to load.
async function timeToShown(browser, url, ids) {
    const context = await browser.createBrowserContext();
    const page = await context.newPage();
    await page.setCacheEnabled(false);
    if (network)
        await page.emulateNetworkConditions(network);
    await page.evaluateOnNewDocument(watchPaints);
    await page.goto(url, { waitUntil: "domcontentloaded" });
    const ms = await page.waitForFunction((names) => names.every((id) => globalThis.delenieShown?.has(id)) &&
        Math.max(...names.map((id) => globalThis.delenieShown.get(id))), { timeout: 10000 }, ids);
    const presented = await ms.jsonValue();
    const painted = await page.evaluate((names) =>
        Math.max(...names.map((id) => globalThis.deleniePainted.get(id) ?? Number.NaN)), ids);
    await context.close();
    return { presented, painted };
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
// script element, no preload of a module (an older page's), no mark of
// being ready. The floor page is that snapshot with the window hidden and
// the empty script in the page script's place. Also gives
// the ids of the window's elements that the snapshot paints: those every
// timed load waits for.
async function makeSnapshots() {
    const browser = await launch();
    const page = await browser.newPage();
    await page.goto(origin + "index.html?timed");
    await page.waitForFunction(() => document.documentElement.dataset.delenie === "ready");
    const [still, hidden] = await page.evaluate(() => {
        const copy = document.documentElement.cloneNode(true);
        delete copy.dataset.delenie;
        const other = copy.cloneNode(true);
        copy.querySelectorAll("script, link[rel=preload][as=fetch]").forEach((e) => e.remove());
        // The floor's script where the page's stands, as the page's head
        // asks for it.
        const script = Object.assign(document.createElement("script"), { src: "floor.js", async: true });
        script.setAttribute("fetchpriority", "high");
        other.querySelectorAll("link[rel=preload][as=fetch]").forEach((e) => e.remove());
        other.querySelector("script[src]").replaceWith(script);
        other.querySelector("body > .delenie-fit").hidden = true;
        return [`<!DOCTYPE html>\n${copy.outerHTML}`, `<!DOCTYPE html>\n${other.outerHTML}`];
    });
    if (/<script/i.test(still) || !still.includes('id="L_pr1"'))
        throw new Error("the snapshot is not the window without its scripts");
    snapshot = still;
    floor = hidden;
    // Every timed element the snapshot paints: they are all in the frame
    // that paints the exercise, and their entries come together.
    await page.evaluateOnNewDocument(watchPaints);
    await page.goto(origin + "snapshot.html");
    await page.waitForFunction(() => globalThis.delenieShown?.has("L_pr1"));
    const ids = await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() =>
        requestAnimationFrame(() => resolve([...globalThis.delenieShown.keys()])))));
    await browser.close();
    return ids;
}
const kWindowTexts = await makeSnapshots();

await printWireBytes(origin, site, "site");
if (otherSite)
    await printWireBytes(origin + "other/", otherSite, "other site");

// Each round loads every page once, in a shuffled order, so that all see
// the same machine and none always comes after the same one.
const pages = [["page", "index.html"], ["snapshot", "snapshot.html"], ["floor", "floor.html"], ["bare", "bare.html"]];
if (otherSite)
    pages.push(["other", "other/index.html"]);
isolated = true;
const times = Object.fromEntries(pages.map(([name]) => [name, []]));
const paints = Object.fromEntries(pages.map(([name]) => [name, []]));
const shuffleRandom = seededRandom(7);
const browser = await launch();
for (let i = 0; i < rounds; ++i) {
    const order = [...pages];
    for (let j = order.length - 1; j > 0; --j) {
        const k = Math.floor(shuffleRandom() * (j + 1));
        [order[j], order[k]] = [order[k], order[j]];
    }
    for (const [name, path] of order) {
        const { presented, painted } =
            await timeToShown(browser, `${origin}${path}?timed`, name === "bare" ? ["label"] : kWindowTexts);
        times[name].push(presented);
        paints[name].push(painted);
    }
}
await browser.close();
const interval = (a, b) => {
    const [ratio, low, high] = medianRatio(a, b);
    return `${ratio.toFixed(3)} [${low.toFixed(3)}..${high.toFixed(3)}]`;
};
if (network)
    console.log(`network: ${network.latency} ms round trip, ${network.download * 8 / 1000} kbit/s`);
console.log(`window painted (${kWindowTexts.length} texts): page ${median(times.page).toFixed(1)} ms, ` +
    `snapshot ${median(times.snapshot).toFixed(1)} ms, floor ${median(times.floor).toFixed(1)} ms, ` +
    `bare page ${median(times.bare).toFixed(1)} ms (medians of ${rounds}; ratios of the medians, bootstrap 95 % intervals)`);
console.log(`  page / snapshot ${interval(times.page, times.snapshot)} (goal: at most 1.1), ` +
    `page / floor ${interval(times.page, times.floor)}, floor / snapshot ${interval(times.floor, times.snapshot)}, ` +
    `page / bare page ${interval(times.page, times.bare)}`);
if (paints.page.every(Number.isFinite)) {
    console.log(`  painted on the main thread: page ${median(paints.page).toFixed(1)} ms, snapshot ` +
        `${median(paints.snapshot).toFixed(1)} ms, floor ${median(paints.floor).toFixed(1)} ms; page / snapshot ` +
        `${interval(paints.page, paints.snapshot)}, floor / snapshot ${interval(paints.floor, paints.snapshot)}` +
        (otherSite ? `, this site against the other: ${interval(paints.page, paints.other)}` : ""));
}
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
