// The site as a school hosts it, in a real browser: a new release behind a
// plain static server, other apps on the same origin, installing it, and a
// strict Content-Security-Policy.
//   DELENIE_FORM_JSON=form.json node site_test.mjs chromium|firefox SITE_ZIP
import { execFileSync } from "node:child_process";
import { cpSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, statSync, utimesSync, writeFileSync }
    from "node:fs";
import { createHash } from "node:crypto";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { TWindow, check, launch, runCases, unpackSite } from "./page_driver.mjs";
import { serveSite } from "./site_server.mjs";

const [browserName, siteZip] = process.argv.slice(2);
const isFirefox = browserName === "firefox";
const webDir = join(dirname(fileURLToPath(import.meta.url)), "..");
const work = mkdtempSync(join(tmpdir(), "delenie-site-test-"));
process.on("exit", () => rmSync(work, { recursive: true, force: true }));

// The policy a school's server may send, as docs/web.md gives it.
const kPolicy = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; style-src 'self'; img-src 'self' data:; " +
    "font-src 'self'; connect-src 'self'; worker-src 'self'; manifest-src 'self'; base-uri 'none'; " +
    "object-src 'none'; form-action 'none'; frame-ancestors 'none'";

const digest = (data) => createHash("sha256").update(data).digest("hex").slice(0, 12);
const release = (dir) => /const kRelease = "([0-9a-f]+)"/.exec(readFileSync(join(dir, "sw.js"), "utf8"))[1];

// Every file of a folder dated so many days ago, as a copy made then.
function dateFiles(dir, days) {
    const when = new Date(Date.now() - days * 86400e3);
    for (const entry of readdirSync(dir, { recursive: true })) {
        const path = join(dir, entry);
        if (statSync(path).isFile())
            utimesSync(path, when, when);
    }
}

// The names of what a release's page loads: its script (with the module
// in it), style sheet and faces.
function releaseFiles(dir) {
    const names = readdirSync(dir, { recursive: true }).filter((name) => /\.[0-9a-f]{12}\.[a-z0-9]+$/.test(name));
    return new Set(names.map((name) => "/" + name));
}

// An older release made from the built one: its module differs (a custom
// section of its own), so its script, page and worker differ too, as the
// build names them by their contents.
function olderRelease(site, into) {
    cpSync(site, into, { recursive: true });
    const script = readdirSync(into).find((name) => /^page\.[0-9a-f]+\.js$/.test(name));
    const text = readFileSync(join(into, script), "utf8");
    const [, module] = /const kModule = "([A-Za-z0-9+/=]+)";/.exec(text);
    const bytes = Buffer.concat([Buffer.from(module, "base64"),
        Buffer.from([0, 13, 7, ...Buffer.from("release"), ...Buffer.from("older")])]);
    const olderText = text.replace(module, bytes.toString("base64"));
    const olderScript = `page.${digest(olderText)}.js`;
    writeFileSync(join(into, olderScript), olderText);
    rmSync(join(into, script));
    const page = readFileSync(join(into, "index.html"), "utf8").replace(script, olderScript);
    writeFileSync(join(into, "index.html"), page);
    execFileSync("/usr/bin/python3", [join(webDir, "tools", "make_service_worker.py"), join(webDir, "page", "sw.js"),
        into]);
    check(release(into) !== release(site), "the older release has the same name");
    return into;
}

// What the page in a tab loaded: every same-origin path, and whether all
// of them belong to one release.
function loadedPaths(page) {
    return page.evaluate(() => [location.pathname, ...performance.getEntriesByType("resource").map((e) => e.name)]
        .map((name) => new URL(name, location.href)).filter((url) => url.origin === location.origin)
        .map((url) => url.pathname));
}

async function checkWhole(page, files, what) {
    const loaded = (await loadedPaths(page)).filter((path) => /\.[0-9a-f]{12}\./.test(path));
    const scripts = loaded.filter((path) => /\/page\.[0-9a-f]{12}\.js$/.test(path));
    check(scripts.length === 1, `${what}: page scripts loaded ${JSON.stringify(scripts)}`);
    const foreign = loaded.map((path) => path.replace(/^\/delenie\//, "/")).filter((path) => !files.has(path));
    check(foreign.length === 0, `${what}: ${foreign} of another release, with ${JSON.stringify(loaded)}`);
}

// The worker of this release controls the page, its cache filled.
async function waitForWorker(page, releaseName) {
    await page.waitForFunction(async (name) => navigator.serviceWorker.controller !== null &&
        (await caches.keys()).some((key) => key.endsWith(" " + name)), { timeout: 30000, polling: 100 }, releaseName);
}

async function open(context, url, { viewport = { width: 800, height: 700 } } = {}) {
    const page = await context.newPage();
    await page.setViewport(viewport);
    await page.goto(url);
    const w = new TWindow(page);
    await w.ready();
    return w;
}

async function withServer(root, options, body) {
    const server = await serveSite(root, options);
    try {
        return await body(server);
    } finally {
        await server.close();
    }
}

async function withContext(browser, body) {
    const context = await browser.createBrowserContext();
    try {
        return await body(context);
    } finally {
        await context.close();
    }
}

// A pupil returns after a release was copied over the old one, files a
// month old, on a server that sends no caching header: the first visit
// after it may still show the old release, whole, and keeps working; the
// second shows the new one, whole.
async function releaseCase(browser, site) {
    const older = olderRelease(site, join(work, "older"));
    const newer = join(work, "newer");
    cpSync(site, newer, { recursive: true });
    dateFiles(older, 30);
    dateFiles(newer, 1);
    const olderFiles = releaseFiles(older);
    const newerFiles = releaseFiles(newer);
    await withServer(older, { plain: true }, (server) => withContext(browser, async (context) => {
        const first = await open(context, server.url);
        await waitForWorker(first.page, release(older));
        await checkWhole(first.page, olderFiles, "the first visit");
        await first.page.close();

        server.root = newer;
        const seen = server.requests.length;
        const second = await open(context, server.url);
        await checkWhole(second.page, olderFiles, "the visit after the release");
        // The new worker takes over while the pupil works.
        await second.type("12");
        await waitForWorker(second.page, release(newer));
        // It fetched the page past the HTTP cache, which held the old one
        // as fresh for days.
        const asked = server.requests.slice(seen).filter(([path, status]) => path === "/index.html" && status === 200);
        check(asked.length >= 1, `the new page was never asked for: ${JSON.stringify(server.requests.slice(seen))}`);
        await second.waitText("L_otv", "12");
        await second.click("3");
        await second.waitText("L_otv", "123");
        const navigations = await second.page.evaluate(() => performance.getEntriesByType("navigation").length);
        check(navigations === 1, `the running exercise was reloaded (${navigations} navigations)`);
        await checkWhole(second.page, olderFiles, "the running exercise");
        await second.page.close();

        const third = await open(context, server.url);
        await checkWhole(third.page, newerFiles, "the second visit after the release");
        await third.solve();
    }));
}

// A release copied over the old one, all but its page: the new worker
// finds the old page where it expects its own (its digest tells) and fails
// to install, so the pupil keeps the old release, whole; once the copy is
// complete the new release arrives as ever.
async function halfCopiedCase(browser, site) {
    const older = olderRelease(site, join(work, "older-half"));
    const half = join(work, "half");
    cpSync(older, half, { recursive: true });
    cpSync(site, half, { recursive: true });
    cpSync(join(older, "index.html"), join(half, "index.html"));
    dateFiles(older, 30);
    dateFiles(half, 1);
    const olderFiles = releaseFiles(older);
    await withServer(older, { plain: true }, (server) => withContext(browser, async (context) => {
        const first = await open(context, server.url);
        await waitForWorker(first.page, release(older));
        server.root = half;
        const seen = server.requests.length;
        const state = await first.page.evaluate(async () => {
            const registration = await navigator.serviceWorker.getRegistration();
            await registration.update();
            const worker = registration.installing;
            if (worker === null)
                return "no new worker";
            await new Promise((resolve) => {
                const settled = () => ["installed", "activated", "redundant"].includes(worker.state) && resolve();
                worker.addEventListener("statechange", settled);
                settled();
            });
            return worker.state;
        });
        const asked = server.requests.slice(seen).filter(([path, status]) => path === "/index.html" && status === 200);
        check(asked.length >= 1, `the new worker never got the page: ${JSON.stringify(server.requests.slice(seen))}`);
        check(state === "redundant", `the new worker, with the old page, ended ${state}`);
        await first.page.close();
        const second = await open(context, server.url);
        await checkWhole(second.page, olderFiles, "the visit during the copy");
        await second.solve();
        await second.page.close();

        server.root = site;
        const third = await open(context, server.url);
        await waitForWorker(third.page, release(site));
        await third.page.close();
        const fourth = await open(context, server.url);
        await checkWhole(fourth.page, releaseFiles(site), "the visit after the copy");
    }));
}

// Another app of the origin keeps its offline data: its own cache, and a
// copy of this drill in another folder; this site's own older cache goes.
async function otherAppsCase(browser, site) {
    const root = join(work, "host");
    mkdirSync(join(root, "other"), { recursive: true });
    cpSync(site, join(root, "delenie"), { recursive: true });
    writeFileSync(join(root, "other", "index.html"), "<!DOCTYPE html><title>other</title><p>another app</p>");
    await withServer(root, {}, (server) => withContext(browser, async (context) => {
        const other = await context.newPage();
        await other.goto(server.url + "other/index.html");
        const scope = server.url + "delenie/";
        const names = { foreign: "other app offline", copy: `delenie ${server.url}elsewhere/ 0123456789abcdef`,
            stale: `delenie ${scope} 0000000000000000` };
        await other.evaluate(async (list) => {
            for (const name of list)
                await (await caches.open(name)).put("data", new Response("kept"));
        }, Object.values(names));
        check((await other.evaluate(() => caches.keys())).length === 3, "the fixture's caches were not made");
        const w = await open(context, scope + "index.html");
        await waitForWorker(w.page, release(site));
        const kept = await w.page.evaluate(() => caches.keys());
        check(kept.includes(names.foreign) && kept.includes(names.copy), `another app's cache went: ${kept}`);
        check(!kept.includes(names.stale), `this site's older cache stayed: ${kept}`);
        const registered = await w.page.evaluate(async () => (await navigator.serviceWorker.getRegistration()).scope);
        check(registered === scope, `the worker's scope is ${registered}`);
        await other.reload();
        check(await other.evaluate(() => navigator.serviceWorker.controller === null), "the other app is controlled");
        const data = await other.evaluate(async (name) => (await (await caches.open(name)).match("data")).text(),
            names.foreign);
        check(data === "kept", `another app's data reads ${data}`);
    }));
}

// The manifest, its icons at their sizes, the favicon and the Apple touch
// icon; Chromium's own installability check; no request of the page fails.
async function installCase(browser, site) {
    // Chromium installs nothing from an incognito context: the browser's own.
    await withServer(site, {}, async (server) => {
        const context = browser.defaultBrowserContext();
        const w = await open(context, server.url);
        await waitForWorker(w.page, release(site));
        const found = await w.page.evaluate(async () => {
            const link = (rel) => document.querySelector(`link[rel="${rel}"]`).href;
            const manifest = await (await fetch(link("manifest"))).json();
            const size = async (url) => {
                const image = new Image();
                image.src = url;
                await image.decode();
                return `${image.naturalWidth}x${image.naturalHeight}`;
            };
            const icons = [];
            for (const icon of manifest.icons)
                icons.push([icon.sizes, icon.purpose, await size(new URL(icon.src, link("manifest")).href)]);
            return { manifest, icons, favicon: await size(link("icon")), apple: await size(link("apple-touch-icon")) };
        });
        const { manifest, icons } = found;
        for (const key of ["id", "name", "short_name", "description", "start_url", "scope", "theme_color",
            "background_color"])
            check(typeof manifest[key] === "string" && manifest[key] !== "", `the manifest has no ${key}`);
        check(icons.every(([sizes, , decoded]) => sizes === decoded), `icons of other sizes: ${JSON.stringify(icons)}`);
        for (const [sizes, purpose] of [["192x192", "any"], ["512x512", "any"], ["512x512", "maskable"]])
            check(icons.some(([s, p]) => s === sizes && p === purpose), `no ${purpose} icon of ${sizes}`);
        check(found.favicon === "48x48" && found.apple === "180x180",
            `favicon ${found.favicon}, Apple touch icon ${found.apple}`);
        if (!isFirefox) {
            const session = await w.page.createCDPSession();
            const { installabilityErrors } = await session.send("Page.getInstallabilityErrors");
            check(installabilityErrors.length === 0, `not installable: ${JSON.stringify(installabilityErrors)}`);
            const { errors } = await session.send("Page.getAppManifest");
            check(errors.length === 0, `manifest errors: ${JSON.stringify(errors)}`);
        }
        const failed = server.requests.filter(([, status]) => status >= 400);
        check(failed.length === 0, `failed requests: ${JSON.stringify(failed)}`);
        await w.page.close();
    });
}

// Records every policy violation from the page's first script on.
async function watchViolations(page) {
    await page.evaluateOnNewDocument(() => {
        globalThis.delenieViolations = [];
        document.addEventListener("securitypolicyviolation", (e) =>
            globalThis.delenieViolations.push(`${e.effectiveDirective} ${e.blockedURI}`));
    });
}

async function policyCase(browser, site) {
    const page = readFileSync(join(site, "index.html"), "utf8");
    check(!/<style|\sstyle=|<script(?![^>]*\ssrc=)/i.test(page), "the page has inline script or style");
    await withServer(site, { policy: kPolicy }, (server) => withContext(browser, async (context) => {
        const tab = await context.newPage();
        await watchViolations(tab);
        await tab.setViewport({ width: 800, height: 700 });
        // A second entry in the tab's history: «Выход» cannot close it.
        await tab.goto("about:blank");
        await tab.goto(server.url);
        const w = new TWindow(tab);
        await w.ready();
        await w.solve();
        await w.click("exit");
        await tab.waitForSelector("#ended", { timeout: 5000 });
        await tab.click("#restart");
        await w.ready();
        await waitForWorker(tab, release(site));
        const violations = await tab.evaluate(() => globalThis.delenieViolations);
        check(violations.length === 0, `the policy was violated: ${violations}`);
        const hidden = await tab.$eval("#delenie-notice", (e) => e.hidden);
        check(hidden, "the notice shows over a working page");
    }));
}

// Where the policy lets no script run, or refuses the module, the page
// says so in plain words.
async function blockedCase(browser, site, policy, blocked) {
    await withServer(site, { policy }, (server) => withContext(browser, async (context) => {
        const tab = await context.newPage();
        await watchViolations(tab);
        await tab.goto(server.url);
        await tab.waitForFunction((what) => globalThis.delenieViolations.some((v) => v.startsWith(what)),
            { timeout: 10000 }, blocked);
        await tab.waitForFunction(() => getComputedStyle(document.getElementById("delenie-notice")).visibility ===
            "visible", { timeout: 10000 });
        const text = await tab.$eval("#delenie-notice", (e) => e.textContent);
        check(/^Упражнение не открылось/.test(text), `the notice reads ${text}`);
        check(await tab.evaluate(() => document.documentElement.dataset.delenie === undefined),
            "the page says it is ready");
    }));
}

const site = unpackSite(siteZip, join(work, "site"));
const browser = await launch(browserName);
const code = await runCases(browserName, [
    ["a release behind a plain server arrives by the second visit, whole", () => releaseCase(browser, site)],
    ["a release copied all but its page: the old one stays whole", () => halfCopiedCase(browser, site)],
    ["another app's caches are kept, the scope is the site's folder", () => otherAppsCase(browser, site)],
    ["installable, every request answered", () => installCase(browser, site)],
    ["a strict policy: the page works unchanged", () => policyCase(browser, site)],
    ["no script allowed: a plain notice", () => blockedCase(browser, site, "script-src 'none'", "script-src")],
    ["the module refused: a plain notice", () => blockedCase(browser, site, "script-src 'self'", "script-src")],
]);
await browser.close();
process.exit(code);
