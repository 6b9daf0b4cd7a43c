// The page audited by axe-core (web/tests' lockfile pins it) in a real
// browser: no serious or critical violation on the drill, after a verdict
// of each kind, or on the ended state, and the heading and landmark a
// screen reader finds the page by. Lesser findings are printed.
//   DELENIE_FORM_JSON=form.json node audit_test.mjs chromium|firefox SITE_ZIP
import { readFileSync } from "node:fs";
import { createRequire } from "node:module";
import { TWindow, check, form, launch, runCases, unpackSite } from "./page_driver.mjs";
import { serveSite } from "./site_server.mjs";

const [browserName, siteZip] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve("axe-core/axe.min.js"), "utf8");

// What a screen reader's user finds the page by, whatever axe rates it:
// a level-1 heading, a main landmark, nothing outside a landmark.
const kStructure = ["page-has-heading-one", "landmark-one-main", "region"];

// Runs the audit on the page as it is and fails on what would stop a
// pupil: violations axe rates serious or critical.
async function audit(page, state) {
    const found = await page.evaluate(async (source) => {
        if (globalThis.axe === undefined)
            (0, eval)(source);
        // The experimental rules too: among them, that a control's name
        // holds its visible caption, for a pupil who works it by voice.
        const rules = Object.fromEntries(globalThis.axe.getRules(["experimental"])
            .map((rule) => [rule.ruleId, { enabled: true }]));
        const result = await globalThis.axe.run(document, { resultTypes: ["violations"], rules });
        return { rules: result.passes.length + result.violations.length + result.incomplete.length,
            violations: result.violations.map((v) => ({ id: v.id, impact: v.impact,
                nodes: v.nodes.map((n) => n.target.join(" ")) })) };
    }, axeSource);
    check(found.rules > 10, `axe ran only ${found.rules} rules on ${state}`);
    for (const v of found.violations)
        console.log(`  ${state}: ${v.impact} ${v.id} on ${v.nodes.join(", ")}`);
    const serious = found.violations.filter((v) => v.impact === "serious" || v.impact === "critical" ||
        kStructure.includes(v.id));
    check(serious.length === 0, `${state}: ${serious.map((v) => `${v.impact} ${v.id} on ${v.nodes}`).join("; ")}`);
}

async function auditCase(browser, server) {
    const context = await browser.createBrowserContext();
    try {
        const page = await context.newPage();
        await page.setViewport({ width: 800, height: 700 });
        // A second entry in the tab's history: «Выход» cannot close it.
        await page.goto("about:blank");
        await page.goto(server.url);
        const w = new TWindow(page);
        await w.ready();
        await audit(page, "the drill");
        const heading = await page.$$eval("h1", (list) => list.map((h) => h.textContent.replace(/\s+/g, " ").trim()));
        check(heading.length === 1 && heading[0] === form.window.accessibleName, `level-1 headings: ${heading}`);
        await w.type("1,");
        await w.click("check");
        await w.waitText("L_ver", "ошибка");
        await audit(page, "a wrong answer");
        await w.click("next");
        await w.waitText("L_ver", "");
        await w.solve();
        await audit(page, "a right answer");
        await w.click("exit");
        await page.waitForSelector("#ended", { timeout: 5000 });
        await audit(page, "the ended state");
        check(await page.$("main#ended h1") !== null, "the ended state has no main landmark with a heading");
    } finally {
        await context.close();
    }
}

const site = unpackSite(siteZip);
const server = await serveSite(site);
const browser = await launch(browserName);
const code = await runCases(browserName, [["axe-core finds nothing serious", () => auditCase(browser, server)]]);
await browser.close();
await server.close();
process.exit(code);
