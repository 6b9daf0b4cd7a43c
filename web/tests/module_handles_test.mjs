// The module's C interface (web/src/web_window.h) used wrongly, as a page
// script could: a handle kept after its window closed, a second close, a
// close or another call from inside one of the view's calls. Each case runs
// a module of its own, with a view that records what it is asked and can
// call back into the module from inside a call; the random bytes and the
// clocks are fixed, so every window opened draws the same exercise.
//   DELENIE_FORM_JSON=form.json node module_handles_test.mjs build-web/web/parts/delenie.wasm

import assert from "node:assert/strict";
import { readFileSync } from "node:fs";
import { test } from "node:test";

const form = JSON.parse(readFileSync(process.env.DELENIE_FORM_JSON, "utf8"));
const compiled = new WebAssembly.Module(readFileSync(process.argv[2]));

// The results the interface's header gives.
const DONE = 0;
const NO_WINDOW = 1;
const BUSY = 2;

const indexOf = (found) => {
    const index = form.controls.findIndex(found);
    assert.notEqual(index, -1);
    return index;
};
const key = (caption) => indexOf((control) => control.click === "Digit" && control.caption === caption);
const shows = (part) => indexOf((control) => control.shows === part);
const clicked = (click) => indexOf((control) => control.click === click);
const ANSWER = shows("Answer");
const VERDICT = shows("Verdict");
const CHECK = clicked("CheckAnswer");
const NEXT = clicked("NextExercise");
const EXIT = clicked("Exit");

// A module over a view that records every call it gets; `page.during`,
// when set, runs inside each of them, after it is recorded.
function load() {
    const page = { calls: [], texts: new Map(), lefts: new Map(), during: null, exports: null };
    const decoder = new TextDecoder();
    const bytes = (pointer, length) => new Uint8Array(page.exports.memory.buffer, pointer, length);
    const text = (pointer, length) => decoder.decode(bytes(pointer, length));
    const record = (...call) => {
        page.calls.push(call);
        if (page.during !== null)
            page.during(call);
    };
    const env = {
        delenie_view_show_text: (control, pointer, length) => {
            const shown = text(pointer, length);
            page.texts.set(control, shown);
            record("text", control, shown);
        },
        delenie_view_show_colour: (control, red, green, blue) => record("colour", control, red, green, blue),
        delenie_view_left_of: (control) => {
            record("leftOf", control);
            return page.lefts.get(control) ?? form.controls[control].place[0];
        },
        // Ten pixels a character, whatever the face.
        delenie_view_width_of: (control) => {
            record("widthOf", control);
            return 10 * [...(page.texts.get(control) ?? "")].length;
        },
        delenie_view_move_left: (control, left) => {
            page.lefts.set(control, left);
            record("moveLeft", control, left);
        },
        delenie_view_close_window: () => record("closeWindow"),
        delenie_view_announce: (pointer, length) => record("announce", text(pointer, length)),
        delenie_view_show_spoken_line: (pointer, length) => record("spokenLine", text(pointer, length)),
        emscripten_notify_memory_growth: () => {},
        getentropy: (pointer, length) => {
            bytes(pointer, length).fill(7);
            return 0;
        },
    };
    const wasi = {
        clock_time_get: (clock, precision, pointer) => {
            new DataView(page.exports.memory.buffer).setBigUint64(pointer, 0n, true);
            return 0;
        },
        proc_exit: (code) => {
            throw new Error(`the module stopped (${code})`);
        },
    };
    page.exports = new WebAssembly.Instance(compiled, { env, wasi_snapshot_preview1: wasi }).exports;
    page.exports._initialize();
    return page;
}

// What the view is asked while `action` runs.
function callsOf(page, action) {
    const first = page.calls.length;
    action();
    return page.calls.slice(first);
}

test("a handle kept after its window closed reaches no other window", () => {
    const page = load();
    const { delenie_open, delenie_click, delenie_close, delenie_shown, delenie_escape } = page.exports;
    const old = delenie_open();
    assert.ok(old > 0);
    assert.equal(delenie_click(old, key("5")), DONE);
    assert.equal(page.texts.get(ANSWER), "5");
    assert.equal(delenie_close(old), DONE);

    const next = delenie_open();
    assert.ok(next > 0);
    assert.notEqual(next, old);
    assert.equal(page.texts.get(ANSWER), "");
    // Every call through the old handle is refused and asks the view nothing.
    for (const call of [() => delenie_click(old, key("9")), () => delenie_shown(old), () => delenie_escape(old)])
        assert.deepEqual(callsOf(page, () => assert.equal(call(), NO_WINDOW)), []);
    // The new window's answer holds only what was typed through its own handle.
    assert.equal(delenie_click(next, key("7")), DONE);
    assert.equal(page.texts.get(ANSWER), "7");
    // Handles no window ever had are refused alike.
    for (const handle of [0, -1, next + 1, 0x7fffffff])
        assert.equal(delenie_click(handle, key("1")), NO_WINDOW);
    assert.equal(page.texts.get(ANSWER), "7");
});

test("a second close is refused and later windows work", () => {
    const page = load();
    const { delenie_open, delenie_click, delenie_close } = page.exports;
    const first = delenie_open();
    assert.equal(delenie_close(first), DONE);
    assert.equal(delenie_close(first), NO_WINDOW);
    assert.equal(delenie_close(0), NO_WINDOW);
    // Two windows open at once after it, each with its own answer: the heap
    // holds each once.
    const a = delenie_open();
    const b = delenie_open();
    assert.notEqual(a, b);
    assert.equal(delenie_click(a, key("3")), DONE);
    assert.equal(page.texts.get(ANSWER), "3");
    assert.equal(delenie_click(b, key("4")), DONE);
    assert.equal(page.texts.get(ANSWER), "4");
    assert.equal(delenie_click(a, key("2")), DONE);
    assert.equal(page.texts.get(ANSWER), "32");
    assert.equal(delenie_close(a), DONE);
    assert.equal(delenie_close(b), DONE);
    assert.equal(delenie_close(b), NO_WINDOW);
    // Many runs more, each closed twice.
    for (let run = 0; run < 200; ++run) {
        const window = delenie_open();
        assert.equal(delenie_click(window, key("8")), DONE);
        assert.equal(page.texts.get(ANSWER), "8");
        assert.equal(delenie_close(window), DONE);
        assert.equal(delenie_close(window), NO_WINDOW);
    }
});

// A new window, "0" typed and checked: a wrong answer, whose check asks the
// view for texts, a colour, the layout and speech. `inside` runs inside the
// check's first call of the view, with the window's handle.
function checkWithin(page, inside = () => {}) {
    const { delenie_open, delenie_click } = page.exports;
    const window = delenie_open();
    assert.equal(delenie_click(window, key("0")), DONE);
    let results = null;
    page.during = () => {
        page.during = null;
        results = inside(window);
    };
    const calls = callsOf(page, () => assert.equal(delenie_click(window, CHECK), DONE));
    page.during = null;
    return { window, calls, results };
}

test("a close from inside a view call frees the window once the call is done", () => {
    // The same module's calls without the close, for the sequence the flow
    // asks of the view.
    const plain = checkWithin(load());
    assert.ok(plain.calls.some(([kind, control]) => kind === "text" && control === VERDICT));
    assert.ok(plain.calls.length > 2);

    const page = load();
    const { delenie_open, delenie_click, delenie_close } = page.exports;
    const closed = checkWithin(page, (window) => {
        // Closed at once for the caller: the handle is dead from here on.
        const close = delenie_close(window);
        const again = delenie_close(window);
        const click = delenie_click(window, key("1"));
        // A window opened here gets memory of its own, not the closing one's.
        const other = delenie_open();
        return { close, again, click, other };
    });
    assert.deepEqual(
        { ...closed.results, other: closed.results.other > 0 },
        { close: DONE, again: NO_WINDOW, click: NO_WINDOW, other: true },
    );
    // The flow ran to its end on its own window: the view was asked the
    // same as without the close, the other window's start aside.
    const others = closed.calls.length - plain.calls.length;
    const own = [closed.calls[0], ...closed.calls.slice(1 + others)];
    assert.deepEqual(own, plain.calls);
    assert.equal(delenie_click(closed.window, NEXT), NO_WINDOW);
    assert.equal(delenie_close(closed.window), NO_WINDOW);
    // The window opened inside works, and closes once.
    const other = closed.results.other;
    assert.equal(delenie_click(other, key("6")), DONE);
    assert.equal(page.texts.get(ANSWER), "6");
    assert.equal(delenie_close(other), DONE);
    assert.equal(delenie_close(other), NO_WINDOW);
});

test("a call into a window from inside its own call is refused", () => {
    const page = load();
    const { delenie_click, delenie_shown, delenie_escape, delenie_close } = page.exports;
    const run = checkWithin(page, (window) =>
        [
            () => delenie_click(window, key("1")),
            () => delenie_click(window, EXIT),
            () => delenie_shown(window),
            () => delenie_escape(window),
        ].map((call) => {
            let result;
            const calls = callsOf(page, () => {
                result = call();
            });
            return { result, calls };
        }),
    );
    // None of them reached the flow: the view was asked nothing by them.
    assert.deepEqual(run.results, Array(4).fill({ result: BUSY, calls: [] }));
    // Once the call is done the window takes calls again.
    assert.equal(delenie_click(run.window, key("1")), DONE);
    assert.equal(page.texts.get(ANSWER), "01");
    assert.equal(delenie_click(run.window, EXIT), DONE);
    assert.equal(page.calls.at(-1)[0], "closeWindow");
    assert.equal(delenie_close(run.window), DONE);
});
