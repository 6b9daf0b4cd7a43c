// The page on the screens pupils have, in a real browser: a phone upright
// and on its side, tablets, desktops zoomed to 200 % by the user's own
// default zoom setting, and a large minimum font size. Prints the text and
// key sizes it measured at each.
//   DELENIE_FORM_JSON=form.json node screens_test.mjs chromium|firefox SITE_ZIP
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { TWindow, check, expectedAnswer, form, kKeys, launch, runCases, unpackSite } from "./page_driver.mjs";
import { serveSite } from "./site_server.mjs";

const [browserName, siteZip] = process.argv.slice(2);
const isFirefox = browserName === "firefox";
const work = mkdtempSync(join(tmpdir(), "delenie-screens-"));
process.on("exit", () => rmSync(work, { recursive: true, force: true }));
const { width: kWidth, height: kHeight } = form.window;

// A touch screen: Chromium's device emulation, Firefox's pointer settings.
const kTouchPrefs = { "ui.primaryPointerCapabilities": 1, "ui.allPointerCapabilities": 1 };

// A Chromium profile with the user's settings in its preferences file.
function chromiumProfile(preferences) {
    const dir = mkdtempSync(join(work, "profile-"));
    mkdirSync(join(dir, "Default"));
    writeFileSync(join(dir, "Default", "Preferences"), JSON.stringify(preferences));
    return dir;
}

// A profile whose default zoom is 200 %, as the user sets it in the
// browser's settings: Chromium's preferences file, Firefox's site-settings
// store (made by a first start, then given the global zoom).
async function zoomedProfile(zoom) {
    if (!isFirefox)
        return chromiumProfile({ partition: { default_zoom_level: { x: Math.log(zoom) / Math.log(1.2) } } });
    const dir = mkdtempSync(join(work, "profile-"));
    await setFirefoxZoom(dir, zoom);
    return dir;
}

async function setFirefoxZoom(dir, zoom) {
    const browser = await launch("firefox", { userDataDir: dir });
    await browser.close();
    execFileSync("/usr/bin/python3", ["-c", `
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
db.execute("INSERT INTO settings(name) VALUES ('browser.content.full-zoom')")
setting = db.execute("SELECT id FROM settings WHERE name = 'browser.content.full-zoom'").fetchone()[0]
db.execute("INSERT INTO prefs(groupID, settingID, value, timestamp) VALUES (NULL, ?, ?, 0)", (setting, float(sys.argv[2])))
db.commit()
`, join(dir, "content-prefs.sqlite"), String(zoom)]);
}

// What a pupil sees: the window's box, its scale, the exercise line's text
// in device pixels, the smallest key, the page's size against the screen's.
function measure(page) {
    return page.evaluate(() => {
        const box = (e) => e.getBoundingClientRect();
        const keys = [...document.querySelectorAll(".delenie-button")].map(box);
        const root = document.documentElement;
        return {
            window: box(document.querySelector(".delenie-window")).toJSON(),
            scale: Number(document.querySelector(".delenie-fit").style.getPropertyValue("--s")),
            ratio: devicePixelRatio,
            text: box(document.getElementById("L_pr1")).height * devicePixelRatio,
            key: [Math.min(...keys.map((r) => r.width)), Math.min(...keys.map((r) => r.height))],
            client: [root.clientWidth, root.clientHeight],
            scroll: [root.scrollWidth, root.scrollHeight],
        };
    });
}

function report(what, m) {
    console.log(`  ${what}: scale ${m.scale.toFixed(3)}, pixel ratio ${m.ratio}, exercise text ${m.text.toFixed(1)} ` +
        `device px tall, smallest key ${m.key.map((v) => v.toFixed(1)).join(" × ")} CSS px, window ` +
        `${m.window.width.toFixed(1)} × ${m.window.height.toFixed(1)} in ${m.client.join(" × ")}`);
}

const inView = (m) => m.window.left >= -0.5 && m.window.top >= -0.5 && m.window.right <= m.client[0] + 0.5 &&
    m.window.bottom <= m.client[1] + 0.5;

// Solves the exercise pressing each key where it lies, scrolled to as the
// browser scrolls to what is pressed, by mouse or by touch.
async function solveScrolled(w, touch) {
    const { dividend, divisor } = await w.exercise();
    const answer = expectedAnswer(dividend, divisor);
    for (const key of [...answer, "check"]) {
        const handle = await w.page.$(`#${kKeys[key]}`);
        await (touch ? handle.tap() : handle.click());
    }
    await w.waitText("L_otv", answer);
    await w.waitText("L_ver", "верно");
}

// Presses every key once where it lies, scrolled to, each seen to act:
// the digits, the comma and backspace, «Проверка», «Далее», «Выход».
async function pressEveryKey(w, touch) {
    const press = async (key) => {
        const handle = await w.page.$(`#${kKeys[key]}`);
        await (touch ? handle.tap() : handle.click());
    };
    const digits = "7894561230";
    for (const key of digits)
        await press(key);
    await w.waitText("L_otv", digits);
    await press(",");
    await w.waitText("L_otv", digits + ",");
    await press("bs");
    await w.waitText("L_otv", digits);
    await press("check");
    await w.waitText("L_ver", "ошибка");
    await press("next");
    await w.waitText("L_otv", "");
    await press("exit");
    await w.page.waitForSelector("#ended", { timeout: 5000 });
}

async function openPage(browser, server, viewport) {
    const page = await browser.newPage();
    if (viewport !== undefined)
        await page.setViewport(viewport);
    // A second entry in the tab's history: «Выход» cannot close it.
    await page.goto("about:blank");
    await page.goto(server.url);
    const w = new TWindow(page);
    await w.ready();
    return w;
}

async function withBrowser(options, body) {
    const browser = await launch(browserName, options);
    try {
        return await body(browser);
    } finally {
        await browser.close();
    }
}

// A device's screen: Chromium emulates the device, Firefox gets its size
// (and, for touch, its pointer settings).
function device(width, height, touch) {
    const viewport = isFirefox ? { width, height } : { width, height, deviceScaleFactor: 2, isMobile: touch, hasTouch: touch };
    return { viewport, options: touch && isFirefox ? { firefoxPrefs: kTouchPrefs } : {} };
}

// The page on a touch device's screen: measured, judged, then solved
// with a touch on each key (Firefox's pointer settings make no touch
// events: there, with the mouse).
function deviceCase(server, width, height, what, judge, drive = solveScrolled) {
    const { viewport, options } = device(width, height, true);
    return withBrowser(options, async (browser) => {
        const w = await openPage(browser, server, viewport);
        const m = await measure(w.page);
        report(`${width} × ${height} ${what}`, m);
        judge(m);
        await drive(w, !isFirefox);
    });
}

const phoneCase = (server) => deviceCase(server, 360, 600, "phone", (m) => {
    check(inView(m), `the window is not all in view: ${JSON.stringify(m.window)}`);
    check(m.scroll[0] <= 360 && m.scroll[1] <= 600, `the page scrolls: ${m.scroll}`);
});

const landscapePhoneCase = (server) => deviceCase(server, 640, 360, "phone", (m) => {
    check(m.key[1] >= 30, `keys ${m.key[1]} CSS px tall`);
}, pressEveryKey);

// Grows to use the screen, all in view: 1.5 times where that fits, else
// within 95 % of the largest scale that does.
const tabletCase = (server, width, height) => deviceCase(server, width, height, "tablet", (m) => {
    check(inView(m), `the window is not all in view: ${JSON.stringify(m.window)} in ${m.client}`);
    const largest = Math.min(m.client[0] / kWidth, m.client[1] / kHeight);
    const goal = Math.min(1.5, 0.95 * largest);
    check(m.window.width >= goal * kWidth - 0.5, `the window is ${m.window.width} wide, goal ${goal * kWidth}`);
});

// The same desktop window at 100 % and at 200 %: the text is drawn twice
// as large, not shrunk back to fit, and every key can be scrolled to.
async function zoomCase(server, windowSize) {
    const at100 = await withBrowser({ windowSize }, async (browser) => measure((await openPage(browser, server)).page));
    const profile = await zoomedProfile(2);
    await withBrowser({ windowSize, userDataDir: profile }, async (browser) => {
        const w = await openPage(browser, server);
        const at200 = await measure(w.page);
        report(`${windowSize.join(" × ")} at 100 %`, at100);
        report(`${windowSize.join(" × ")} at 200 %`, at200);
        check(at200.ratio === 2 * at100.ratio, `the zoom did not arrive: pixel ratio ${at200.ratio}`);
        check(at200.text >= 1.9 * at100.text, `text ${at200.text} device px at 200 %, ${at100.text} at 100 %`);
        await pressEveryKey(w, false);
    });
}

// A caption is cut where its text runs past its box.
function cutCaptions(page) {
    return page.evaluate(() => [...document.querySelectorAll(".delenie-button, .delenie-label.boxed")].filter((e) => {
        const range = document.createRange();
        range.selectNodeContents(e);
        const text = range.getBoundingClientRect();
        const box = e.getBoundingClientRect();
        return text.width > 0 && (text.left < box.left - 0.5 || text.right > box.right + 0.5);
    }).map((e) => `${e.id} «${e.textContent}»`));
}

// The browser's minimum font size, as the user sets it: Firefox's for the
// page's language (Cyrillic), Chromium's for every page.
function minimumFontCase(server, size) {
    const options = isFirefox ? { firefoxPrefs: { "font.minimum-size.x-cyrillic": size } }
        : { userDataDir: chromiumProfile({ webkit: { webprefs: { minimum_font_size: size } } }) };
    return withBrowser(options, async (browser) => {
        const w = await openPage(browser, server, { width: 1366, height: 768 });
        const drawn = await w.page.evaluate(() => {
            const probe = document.body.appendChild(document.createElement("span"));
            probe.textContent = "0000000000";
            const widthAt = (px) => {
                probe.style.fontSize = `${px}px`;
                return probe.getBoundingClientRect().width;
            };
            const size = 100 * widthAt(4) / widthAt(100);
            probe.remove();
            return size;
        });
        check(drawn >= size - 0.5, `the minimum font size did not arrive: 4 px text drawn at ${drawn} px`);
        const m = await measure(w.page);
        report(`minimum font size ${size} px`, m);
        const cut = await cutCaptions(w.page);
        check(cut.length === 0, `captions cut: ${cut}`);
        await solveScrolled(w, false);
    });
}

const site = unpackSite(siteZip, join(work, "site"));
const server = await serveSite(site);
const cases = [
    ["a 360 × 600 phone: all in view, no scrolling", () => phoneCase(server)],
    ["a 640 × 360 phone: keys at least 30 px tall, each reached by scrolling", () => landscapePhoneCase(server)],
    ["a 768 × 1024 tablet: the window grows, all in view", () => tabletCase(server, 768, 1024)],
    ["a 1024 × 768 tablet: the window grows, all in view", () => tabletCase(server, 1024, 768)],
    ["a 1366 × 768 desktop at 200 %: text twice as large, each key reached", () => zoomCase(server, [1366, 768])],
    ["a 1920 × 1080 desktop at 200 %: text twice as large, each key reached", () => zoomCase(server, [1920, 1080])],
    ["a minimum font size of 24 px: the window grows, no caption cut", () => minimumFontCase(server, 24)],
    ["a minimum font size of 32 px: the window grows, no caption cut", () => minimumFontCase(server, 32)],
];
const code = await runCases(browserName, cases);
await server.close();
process.exit(code);
