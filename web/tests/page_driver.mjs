// What the page's browser tests share: the checks, the answer a pupil
// should type, the page as a pupil works it, and the browsers.
import puppeteer from "puppeteer-core";
import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";

// The form definition as the build wrote it for the tests (DELENIE_FORM_JSON).
export const form = JSON.parse(readFileSync(process.env.DELENIE_FORM_JSON, "utf8"));
// A colour of the form as the page's computed style writes it.
export const cssColour = ([red, green, blue]) => `rgb(${red}, ${green}, ${blue})`;

export class Failure extends Error {}

export function check(condition, message) {
    if (!condition)
        throw new Failure(message);
}

// The quotient's text in exact decimal arithmetic: «37,71» and 3 give «12,57».
export function expectedAnswer(dividend, divisor) {
    const [whole, fraction = ""] = dividend.split(",");
    let digits = BigInt(whole + fraction);
    let scale = fraction.length;
    while (digits % BigInt(divisor) !== 0n) {
        digits *= 10n;
        scale += 1;
    }
    let text = (digits / BigInt(divisor)).toString().padStart(scale + 1, "0");
    let point = text.length - scale;
    let result = scale === 0 ? text : `${text.slice(0, point)},${text.slice(point)}`;
    if (result.includes(","))
        result = result.replace(/0+$/, "").replace(/,$/, "");
    return result;
}

export const kKeys = {
    "0": "SB0", "1": "SB1", "2": "SB2", "3": "SB3", "4": "SB4", "5": "SB5", "6": "SB6", "7": "SB7", "8": "SB8",
    "9": "SB9", ",": "SB_zpt", "bs": "SB_bs", "check": "SpeedButton1", "next": "Sbtn_dal", "exit": "SpeedButton2",
};

// A test's view of one page.
export class TWindow {
    constructor(page) {
        this.page = page;
    }

    async ready() {
        await this.page.waitForFunction(() => document.documentElement.dataset.delenie === "ready" &&
            document.getElementById("L_pr1")?.textContent !== "", { timeout: 10000 });
    }

    text(name) {
        return this.page.$eval(`#${name}`, (e) => e.textContent.replace(/\u200b/g, ""));
    }

    async exercise() {
        const dividend = await this.text("L_pr1");
        const divisor = await this.text("L_pr2");
        check(divisor.endsWith(" = "), `divisor text ${JSON.stringify(divisor)}`);
        return { dividend, divisor: Number(divisor.slice(0, -3)) };
    }

    async centre(name) {
        const box = await this.page.$eval(`#${name}`, (e) => {
            const r = e.getBoundingClientRect();
            return { x: r.left + r.width / 2, y: r.top + r.height / 2 };
        });
        return box;
    }

    // A real left click on the key's centre.
    async click(key, options = {}) {
        const { x, y } = await this.centre(kKeys[key]);
        await this.page.mouse.click(x, y, options);
    }

    async type(answer) {
        for (const key of answer)
            await this.click(key);
    }

    async waitText(name, text) {
        await this.page.waitForFunction((n, t) => document.getElementById(n).textContent.replace(/\u200b/g, "") === t,
            { timeout: 5000 }, name, text).catch(async () => {
            throw new Failure(`${name} reads ${JSON.stringify(await this.text(name))}, not ${JSON.stringify(text)}`);
        });
    }

    colour(name) {
        return this.page.$eval(`#${name}`, (e) => getComputedStyle(e).color);
    }

    async solve() {
        const { dividend, divisor } = await this.exercise();
        const answer = expectedAnswer(dividend, divisor);
        await this.type(answer);
        await this.waitText("L_otv", answer);
        await this.click("check");
        await this.waitText("L_ver", "верно");
        const green = cssColour(form.colours.verdictGreen);
        check(await this.colour("L_ver") === green, `«верно» in ${await this.colour("L_ver")}`);
        return answer;
    }

    // Draws new exercises until one whose answer has a comma.
    async exerciseWithFraction() {
        for (;;) {
            const { dividend, divisor } = await this.exercise();
            const answer = expectedAnswer(dividend, divisor);
            if (answer.includes(","))
                return answer;
            await this.click("next");
            await this.page.waitForFunction((d) => document.getElementById("L_pr1").textContent !== d ||
                document.getElementById("L_otv").textContent === "", {}, dividend);
        }
    }
}

// The site as a school gets it: the built zip, unpacked into a folder of
// its own that goes when the test ends.
export function unpackSite(siteZip, into = null) {
    const dir = into ?? mkdtempSync(join(tmpdir(), "delenie-site-"));
    execFileSync("/usr/bin/python3", ["-m", "zipfile", "-e", siteZip, dir]);
    if (into === null)
        process.on("exit", () => rmSync(dir, { recursive: true, force: true }));
    return dir;
}

// Headless Chromium or Firefox ESR; Firefox with the preferences given
// (a user's settings: a minimum font size, a touch screen); a profile of
// the user's own (userDataDir), in a window of that size (windowSize,
// [width, height]) instead of an emulated viewport.
export async function launch(browserName, { firefoxPrefs = {}, chromiumArgs = [], userDataDir, windowSize } = {}) {
    const window = windowSize === undefined ? {} : { defaultViewport: null };
    if (browserName === "firefox") {
        const args = windowSize === undefined ? [] : [`--width=${windowSize[0]}`, `--height=${windowSize[1]}`];
        return puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr", headless: true,
            extraPrefsFirefox: firefoxPrefs, userDataDir, args, ...window });
    }
    const args = [...(process.getuid?.() === 0 ? ["--no-sandbox"] : []), ...chromiumArgs];
    if (windowSize !== undefined)
        args.push(`--window-size=${windowSize[0]},${windowSize[1]}`);
    return puppeteer.launch({ executablePath: "/usr/bin/chromium", headless: true, args, userDataDir, ...window });
}

// Runs each case and prints a line for it; exits 1 when any failed.
export async function runCases(browserName, cases) {
    let failed = 0;
    for (const [name, body] of cases) {
        const started = Date.now();
        try {
            await body();
            console.log(`ok    ${browserName}: ${name} (${Date.now() - started} ms)`);
        } catch (error) {
            failed += 1;
            console.log(`FAIL  ${browserName}: ${name}: ${error.stack ?? error}`);
        }
    }
    console.log(`${cases.length - failed} passed, ${failed} failed`);
    return failed === 0 ? 0 : 1;
}
