// The page in a real browser, driven by puppeteer-core: a table of cases,
// each in a fresh browser context, with real pointer, touch and key input.
//   DELENIE_FORM_JSON=form.json node browser_test.mjs chromium|firefox SITE_ZIP SINGLE_FILE
import { pathToFileURL } from "node:url";
import { TWindow, check, cssColour, form, launch, runCases, unpackSite } from "./page_driver.mjs";
import { serveSite } from "./site_server.mjs";

const [browserName, siteZip, singleFile] = process.argv.slice(2);
const siteDir = unpackSite(siteZip);
const isFirefox = browserName === "firefox";

// How many pixels of a part of the page's screenshot lie within a distance
// (the sum of the channels' differences) of a colour.
async function countPixels(page, clip, rgb, distance) {
    const shot = await page.screenshot({ clip, encoding: "base64" });
    return page.evaluate(async (data, colour, within) => {
        const image = new Image();
        image.src = `data:image/png;base64,${data}`;
        await image.decode();
        const canvas = new OffscreenCanvas(image.width, image.height);
        const context = canvas.getContext("2d");
        context.drawImage(image, 0, 0);
        const pixels = context.getImageData(0, 0, image.width, image.height).data;
        let count = 0;
        for (let i = 0; i < pixels.length; i += 4) {
            const off = Math.abs(pixels[i] - colour[0]) + Math.abs(pixels[i + 1] - colour[1]) +
                Math.abs(pixels[i + 2] - colour[2]);
            count += off <= within ? 1 : 0;
        }
        return count;
    }, shot, rgb, distance);
}

// The verdict box shows its text in exactly that colour: the letters' cores
// are drawn in it, pixel for pixel.
async function checkVerdictPixels(w, rgb) {
    const box = await w.page.$eval("#L_ver", (e) => e.getBoundingClientRect().toJSON());
    const exact = await countPixels(w.page, { x: box.x, y: box.y, width: box.width, height: box.height }, rgb, 0);
    check(exact >= 20, `only ${exact} pixels of rgb(${rgb}) in the verdict box`);
}

async function wrongAnswerCase(w, answer, typed) {
    await w.type(typed);
    await w.waitText("L_otv", typed);
    await w.click("check");
    await w.waitText("L_ver", "ошибка");
    check(await w.colour("L_ver") === cssColour(form.colours.verdictRed), `«ошибка» in ${await w.colour("L_ver")}`);
    await checkVerdictPixels(w, form.colours.verdictRed);
    check(typed !== answer, "the wrong answer is the right one");
}

// Every rectangle the page's controls take, relative to the window.
function boxes(page) {
    return page.evaluate(() => {
        const root = document.querySelector(".delenie-window").getBoundingClientRect();
        const scale = root.width / document.querySelector(".delenie-window").offsetWidth;
        const out = {};
        for (const e of document.querySelectorAll(".delenie-window [id]")) {
            const r = e.getBoundingClientRect();
            out[e.id] = [(r.left - root.left) / scale, (r.top - root.top) / scale, r.width / scale, r.height / scale];
        }
        return out;
    });
}

const cases = [
    ["solved in green", async (w) => {
        await w.solve();
        await checkVerdictPixels(w, form.colours.verdictGreen);
    }],
    ["a trailing zero is an error", async (w) => {
        const answer = await w.exerciseWithFraction();
        await wrongAnswerCase(w, answer, answer + "0");
    }],
    ["a missing comma is an error", async (w) => {
        const answer = await w.exerciseWithFraction();
        await wrongAnswerCase(w, answer, answer.replace(",", ""));
    }],
    ["comma and backspace rules", async (w) => {
        await w.click(",");
        await w.click("1");
        await w.click(",");
        await w.click(",");
        await w.click("5");
        await w.waitText("L_otv", "1,5");
        await w.click("bs");
        await w.click("bs");
        await w.click("bs");
        await w.click("bs");
        await w.click("7");
        await w.waitText("L_otv", "7");
    }],
    ["a double click is two presses", async (w) => {
        const { x, y } = await w.centre("SB4");
        await w.page.mouse.click(x, y, { count: 2 });
        await w.waitText("L_otv", "44");
    }],
    ["a press dragged off does nothing, shown pressed only while over", async (w) => {
        const key = await w.centre("SB8");
        await w.page.mouse.move(key.x, key.y);
        await w.page.mouse.down();
        const pressed = () => w.page.$eval("#SB8", (e) => e.classList.contains("pressed"));
        check(await pressed(), "the key does not show pressed while held");
        await w.page.mouse.move(key.x + 200, key.y + 5, { steps: 3 });
        await w.page.waitForFunction(() => !document.getElementById("SB8").classList.contains("pressed"));
        await w.page.mouse.move(key.x, key.y, { steps: 3 });
        await w.page.waitForFunction(() => document.getElementById("SB8").classList.contains("pressed"));
        await w.page.mouse.move(key.x + 200, key.y + 5, { steps: 3 });
        await w.page.mouse.up();
        // A key that must act, after the one that must not.
        await w.click("2");
        await w.waitText("L_otv", "2");
    }],
    ["the right button does nothing", async (w) => {
        await w.click("5", { button: "right" });
        await w.click("check", { button: "right" });
        await w.click("6");
        await w.waitText("L_otv", "6");
        check(await w.text("L_ver") === "", "a right click checked the answer");
    }],
    ["a touch tap is a press", async (w) => {
        const { x, y } = await w.centre("SB3");
        await w.page.touchscreen.tap(x, y);
        await w.waitText("L_otv", "3");
        const next = await w.centre("SB9");
        await w.page.touchscreen.tap(next.x, next.y);
        await w.waitText("L_otv", "39");
    }],
    ["Enter and Space press the key a screen reader has focused", async (w) => {
        // A screen reader in browse mode moves the focus to the key it is on.
        await w.page.$eval("#SB4", (e) => e.focus());
        await w.page.keyboard.press("Enter");
        await w.waitText("L_otv", "4");
        await w.page.$eval("#SB_zpt", (e) => e.focus());
        await w.page.keyboard.press(" ");
        await w.waitText("L_otv", "4,");
        // Typed digits still enter nothing while a key has the focus.
        await w.page.keyboard.press("5");
        await w.page.$eval("#SB_bs", (e) => e.focus());
        await w.page.keyboard.press("Enter");
        await w.waitText("L_otv", "4");
    }],
    ["a screen reader's click presses", async (w) => {
        // What an assistive technology's activation gives the page: a click
        // with no pointer behind it.
        await w.page.$eval("#SB1", (e) => e.click());
        await w.page.$eval("#SB_zpt", (e) => e.click());
        await w.page.$eval("#SB2", (e) => e.click());
        await w.waitText("L_otv", "1,2");
    }],
    ["typing enters nothing, a click or Tab focuses no key; Esc ends", async (w) => {
        const focused = () => w.page.evaluate(() => document.activeElement?.id ?? "");
        await w.click("7");
        await w.waitText("L_otv", "7");
        check(!(await focused()).startsWith("S"), `a click focused ${await focused()}`);
        // Enter and Space after a click or Tab: no key has the focus.
        for (const key of ["1", ",", "Backspace", "Enter", " ", "Tab", "Enter", " "])
            await w.page.keyboard.press(key);
        check(!(await focused()).startsWith("S"), `Tab focused ${await focused()}`);
        // A key that must act, after the ones that must not.
        await w.click("3");
        await w.waitText("L_otv", "73");
        await w.page.keyboard.press("Escape");
        await w.page.waitForSelector("#ended", { timeout: 5000 });
        check(await w.page.$("#L_otv") === null, "the window is still there after Esc");
    }],
    ["«Далее» draws a new exercise and chains the line", async (w) => {
        await w.type("12");
        await w.click("check");
        await w.waitText("L_ver", "ошибка");
        await w.click("next");
        await w.waitText("L_otv", "");
        await w.waitText("L_ver", "");
        const b = await boxes(w.page);
        check(b.L_pr1[0] === 20, `dividend at ${b.L_pr1[0]}`);
        for (const [before, after] of [["L_pr1", "Lbl_z"], ["Lbl_z", "L_pr2"], ["L_pr2", "L_otv"]])
            check(Math.abs(b[before][0] + b[before][2] - b[after][0]) <= 0.5,
                `${after} at ${b[after][0]}, ${before} ends at ${b[before][0] + b[before][2]}`);
    }],
    ["a long answer is cut at the card's edge", async (w) => {
        const digits = "1234567890".repeat(3);
        await w.type(digits);
        await w.waitText("L_otv", digits);
        const b = await boxes(w.page);
        check(b.L_otv[0] + b.L_otv[2] > 393, `the answer ends at ${b.L_otv[0] + b.L_otv[2]}`);
        // Nothing of it is drawn right of the window.
        const edge = await w.page.$eval(".delenie-window", (e) => e.getBoundingClientRect().right);
        const dark = await countPixels(w.page, { x: edge + 1, y: 120, width: 60, height: 60 }, [0, 0, 0], 299);
        check(dark === 0, `${dark} dark pixels right of the window`);
    }],
    ["«Выход» ends; a new run starts from nothing", async (w) => {
        await w.type("12");
        await w.click("exit");
        await w.page.waitForSelector("#ended", { timeout: 5000 });
        await w.page.click("#restart");
        await w.ready();
        check(await w.text("L_otv") === "", "the answer was kept");
        await w.solve();
    }],
    ["«Выход» closes a window the page opened", async (w) => {
        // The page registers its service worker once shown, and that worker's
        // target may be made first: wait for the popup's page.
        const context = w.page.browserContext();
        const opened = new Promise((resolve) => {
            const onTarget = (target) => {
                if (target.type() !== "page")
                    return;
                context.off("targetcreated", onTarget);
                resolve(target);
            };
            context.on("targetcreated", onTarget);
        });
        await w.page.evaluate(() => { window.open(location.href, "_blank", "popup"); });
        const child = await (await opened).page();
        const popup = new TWindow(child);
        await popup.ready();
        const closed = new Promise((resolve) => child.once("close", resolve));
        const { x, y } = await popup.centre("SpeedButton2");
        await child.mouse.move(x, y);
        await child.mouse.down();
        // The release closes the window: the driver may lose its answer.
        await child.mouse.up().catch((error) => {
            if (!/closed/i.test(String(error)))
                throw error;
        });
        await closed;
    }],
    ["a phone-sized screen", async (w) => {
        await w.page.setViewport({ width: 360, height: 600, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        await w.page.reload();
        await w.ready();
        const fit = await w.page.evaluate(() => ({
            scroll: document.documentElement.scrollWidth,
            zoom: visualViewport.scale,
            rect: document.querySelector(".delenie-window").getBoundingClientRect().toJSON(),
        }));
        check(fit.scroll <= 360, `the page is ${fit.scroll} px wide`);
        check(fit.zoom === 1, `the page is zoomed to ${fit.zoom}`);
        check(fit.rect.right <= 360.5 && fit.rect.bottom <= 600.5, `the window takes ${JSON.stringify(fit.rect)}`);
        const { x, y } = await w.centre("SB5");
        await w.page.touchscreen.tap(x, y);
        await w.waitText("L_otv", "5");
    }],
    ["many random exercises solved", async (w) => {
        for (let i = 0; i < 10; ++i) {
            const before = await w.text("L_pr1");
            await w.solve();
            await w.click("next");
            await w.waitText("L_ver", "");
            await w.waitText("L_otv", "");
            check(await w.text("L_pr1") !== "", `no exercise after ${before}`);
        }
    }],
    ["the reading order, the names and the status region", async (w) => {
        const order = await w.page.$$eval(".delenie-window [id]", (list) =>
            list.filter((e) => e.getAttribute("aria-hidden") !== "true").map((e) => e.id));
        // The reading order as the build wrote the form down for the tests,
        // the exercise line read as one phrase where it begins.
        const line = form.exerciseLine;
        const expected = form.readingOrder.filter((name) => !line.includes(name) || name === line[0])
            .map((name) => (name === line[0] ? "delenie-line" : name));
        check(JSON.stringify(order) === JSON.stringify(expected), `DOM order ${order}`);
        // The phrase in words, the comma said, with the answer so far; its
        // braille as the line is drawn.
        const { dividend, divisor } = await w.exercise();
        await w.type("1,");
        await w.waitText("L_otv", "1,");
        const [phrase, braille] = await w.page.$eval("#delenie-line", (e) =>
            [e.getAttribute("aria-label"), e.getAttribute("aria-braillelabel")]);
        check(phrase === `${dividend.replace(",", " запятая ")} разделить на ${divisor} равно 1 запятая`,
              `the line reads ${JSON.stringify(phrase)}`);
        check(braille === `${dividend} : ${divisor} = 1,`, `the line is brailled ${JSON.stringify(braille)}`);
        // Painted as the form paints: the check button over the verdict box.
        const z = await w.page.evaluate(() => ["L_ver", "SpeedButton1", "Sbtn_dal"].map((id) =>
            Number(getComputedStyle(document.getElementById(id)).zIndex)));
        check(z[1] > z[0] && z[2] > z[0], `z-index of the verdict and the buttons over it: ${z}`);
        const top = await w.page.evaluate(() => {
            const r = document.getElementById("L_ver").getBoundingClientRect();
            return document.elementFromPoint(r.left + 0.5, r.top + r.height / 2).id;
        });
        check(top === "SpeedButton1", `${top} lies over the verdict box's first column`);
        if (!isFirefox) {
            const tree = await w.page.accessibility.snapshot();
            const names = [];
            const walk = (node) => {
                names.push([node.role, node.name]);
                (node.children ?? []).forEach(walk);
            };
            walk(tree);
            const has = (role, name) => names.some(([r, n]) => r === role && n === name);
            // Every button by its own name where it has one, else its caption.
            for (const control of form.controls.filter((c) => c.kind === "SpeedButton")) {
                const name = control.accessibleName || control.caption;
                check(has("button", name), `no button named ${JSON.stringify(name)}`);
            }
            check(names.some(([r]) => r === "status"), `no status region in ${JSON.stringify(names)}`);
            check(has("main", form.window.accessibleName), "the window is unnamed");
        }
        const role = await w.page.$eval("#L_ver > span", (e) => [e.getAttribute("role"), e.getAttribute("aria-atomic")]);
        check(role[0] === "status" && role[1] === "true", `verdict role ${role}`);
        // A repeated identical verdict changes the region again, so it is spoken again.
        await w.page.evaluate(() => {
            globalThis.verdictChanges = [];
            new MutationObserver(() => globalThis.verdictChanges.push(document.getElementById("L_ver").textContent))
                .observe(document.getElementById("L_ver"), { subtree: true, childList: true, characterData: true });
        });
        await w.type("12");
        await w.click("check");
        await w.waitText("L_ver", "ошибка");
        await w.click("check");
        await w.page.waitForFunction(() => new Set(globalThis.verdictChanges.filter((t) => t !== "")).size >= 2);
    }],
];

async function openPage(context, url) {
    const page = await context.newPage();
    await page.setViewport({ width: 800, height: 700 });
    // A second entry in the tab's history: the page cannot close its tab.
    await page.goto("about:blank");
    await page.goto(url);
    const w = new TWindow(page);
    await w.ready();
    return w;
}

async function offlineCase(browser) {
    const server = await serveSite(siteDir);
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.goto(server.url);
        await page.evaluate(async () => {
            await navigator.serviceWorker.ready;
            if (!navigator.serviceWorker.controller)
                await new Promise((resolve) => navigator.serviceWorker.addEventListener("controllerchange", resolve));
        });
        await server.close();
        await page.reload();
        const w = new TWindow(page);
        await w.ready();
        await w.solve();
    } finally {
        await context.close();
        await server.close().catch(() => {});
    }
}

// A browser older than Uint8Array.fromBase64 (Safari before 18.2, say):
// the module in the script is decoded the older way.
async function withoutFromBase64Case(browser, url) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.evaluateOnNewDocument(() => {
            delete Uint8Array.fromBase64;
        });
        await page.goto(url);
        check(await page.evaluate(() => Uint8Array.fromBase64 === undefined), "the page still has fromBase64");
        const w = new TWindow(page);
        await w.ready();
        await w.solve();
    } finally {
        await context.close();
    }
}

async function singleFileCase(browser) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.goto(pathToFileURL(singleFile).href);
        const w = new TWindow(page);
        await w.ready();
        await w.solve();
    } finally {
        await context.close();
    }
}

async function main() {
    const browser = await launch(browserName);
    const server = await serveSite(siteDir);
    let code;
    try {
        // Each case in a fresh context, on a page of its own.
        const inContext = ([name, body]) => [name, async () => {
            const context = await browser.createBrowserContext();
            try {
                await body(await openPage(context, server.url + "index.html"));
            } finally {
                await context.close();
            }
        }];
        code = await runCases(browserName, [...cases.map(inContext),
            ["offline reload with the server stopped", () => offlineCase(browser)],
            ["a browser without Uint8Array.fromBase64", () => withoutFromBase64Case(browser, server.url + "index.html")],
            ["the single file from file://", () => singleFileCase(browser)]]);
    } finally {
        await server.close();
        await browser.close();
    }
    process.exit(code);
}

main().catch((error) => {
    console.error(error);
    process.exit(1);
});
