// The page's controls against the Qt window's, box by box, within a pixel:
// the Qt window's boxes as its screen-reader interface reports them on an
// Xvfb server of its own (qt_boxes.py), the page's from the DOM in headless
// Chromium. The exercise is random on both sides: the page measures the Qt
// window's two numbers in its own label of each, as it measures its own.
// Then the screenshots, control by control: where the ink of each fixed
// text lies (ink_boxes.py), within a pixel too.
//   node qt_compare.mjs SITE_DIR QT_PROGRAM
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { serveSite } from "./site_server.mjs";

const [siteDir, qtProgram] = process.argv.slice(2);
const here = dirname(fileURLToPath(import.meta.url));

const work = mkdtempSync(join(tmpdir(), "delenie-compare-"));
const qtShot = join(work, "qt.png");
const pageShot = join(work, "page.png");
const python = (script, args, env = {}) => execFileSync("/usr/bin/python3", [join(here, script), ...args], {
    env: { ...process.env, PYTHONPATH: join(here, "..", "..", "tests"), ...env },
    stdio: ["ignore", "pipe", "inherit"],
    timeout: 60000,
}).toString();

function qtBoxes() {
    const runtime = mkdtempSync(join(tmpdir(), "delenie-qt-"));
    try {
        const out = execFileSync("dbus-run-session", ["--", "/usr/bin/python3", join(here, "qt_boxes.py"), qtProgram,
            qtShot], {
            env: { ...process.env, XDG_RUNTIME_DIR: runtime, PYTHONPATH: join(here, "..", "..", "tests") },
            stdio: ["ignore", "pipe", "inherit"],
            timeout: 60000,
        });
        return JSON.parse(out.toString().slice(out.toString().indexOf("{")));
    } finally {
        rmSync(runtime, { recursive: true, force: true });
    }
}

async function pageBoxes(texts) {
    const server = await serveSite(siteDir);
    const browser = await puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true,
        args: process.getuid?.() === 0 ? ["--no-sandbox"] : [] });
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 800, height: 700 });
        await page.goto(server.url + "index.html");
        await page.waitForFunction(() => document.documentElement.dataset.delenie === "ready");
        const window = await page.$eval(".delenie-window", (e) => e.getBoundingClientRect().toJSON());
        await page.screenshot({ path: pageShot, clip: { x: window.x, y: window.y, width: 393, height: 612 } });
        return await page.evaluate((qtTexts) => {
            const root = document.querySelector(".delenie-window");
            const origin = root.getBoundingClientRect();
            const box = (e) => {
                const r = e.getBoundingClientRect();
                return [r.left - origin.left, r.top - origin.top, r.width, r.height];
            };
            const boxes = {};
            for (const e of root.querySelectorAll("[id]"))
                boxes[e.id] = box(e);
            // The width each exercise label takes for the Qt window's text.
            // The label itself is measured, its looks being its id's.
            const widthOf = (id, text) => {
                const span = document.getElementById(id).firstChild;
                const shown = span.textContent;
                span.textContent = text;
                const width = Math.round(span.getBoundingClientRect().width);
                span.textContent = shown;
                return width;
            };
            const operator = document.getElementById("Lbl_z").firstChild.textContent;
            const line = [["L_pr1", qtTexts.L_pr1], ["Lbl_z", operator], ["L_pr2", qtTexts.L_pr2], ["L_otv", " "]];
            let left = boxes.L_pr1[0];
            for (const [id, text] of line) {
                boxes[id][0] = left;
                boxes[id][2] = widthOf(id, text);
                left += boxes[id][2];
            }
            return boxes;
        }, texts);
    } finally {
        await browser.close();
        await server.close();
    }
}

const qt = qtBoxes();
const web = await pageBoxes(qt.texts);
let failures = 0;
for (const [name, want] of Object.entries(qt.boxes)) {
    const got = web[name];
    const off = got === undefined ? Infinity : Math.max(...want.map((v, i) => Math.abs(v - got[i])));
    const line = `${name.padEnd(13)} Qt ${JSON.stringify(want)} page ${JSON.stringify(got?.map((v) => +v.toFixed(2)))}`;
    if (off > 1) {
        failures += 1;
        console.log(`FAIL  ${line}: ${off.toFixed(2)} px apart`);
    } else {
        console.log(`ok    ${line}`);
    }
}
const qtInk = JSON.parse(python("ink_boxes.py", [qtShot, JSON.stringify(qt.boxes)]));
// Both looked for in the same boxes.
const pageInk = JSON.parse(python("ink_boxes.py", [pageShot, JSON.stringify(qt.boxes)]));
for (const [name, want] of Object.entries(qtInk)) {
    const got = pageInk[name];
    const off = want === null || got === null ? Infinity : Math.max(...want.map((v, i) => Math.abs(v - got[i])));
    const line = `ink of ${name.padEnd(13)} Qt ${JSON.stringify(want)} page ${JSON.stringify(got)}`;
    if (off > 1) {
        failures += 1;
        console.log(`FAIL  ${line}: ${off} px apart`);
    } else {
        console.log(`ok    ${line}`);
    }
}
rmSync(work, { recursive: true, force: true });
const compared = Object.keys(qt.boxes).length;
if (compared < 20) {
    console.log(`only ${compared} Qt controls found`);
    failures += 1;
}
if (Object.keys(qtInk).length < 18) {
    console.log(`ink of only ${Object.keys(qtInk).length} texts compared`);
    failures += 1;
}
console.log(failures === 0 ? `all ${compared} boxes and the ink of ${Object.keys(qtInk).length} texts within 1 px`
    : `${failures} failure(s)`);
process.exit(failures === 0 ? 0 : 1);
