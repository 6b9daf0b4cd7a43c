// The window, from the DOM the build wrote into the page from the form
// definition (a template), and the view the shared click flow draws
// through. The form definition itself is written into this script
// (globalThis.delenieForm, before this text). Only toolkit work is done
// here: every place, size, caption, font and colour is the form's.
"use strict";

(() => {
    const rgb = (c) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;
    const px = (n) => `${n}px`;
    // The module of this release, in base64: it comes with this script
    // instead of as a file of its own, one request fewer on the way to the
    // first exercise, and a page never meets another release's module.
    const kModule = "@MODULE@";

    class TPageWindow {
        constructor(form, host, onEnded) {
            this.module = null;
            this.form = form;
            this.onEnded = onEnded;
            this.closing = false;
            this.held = null;
            this.speakTwin = false;
            this.verdictTwin = false;
            this.scale = 1;
            // Where each control's left edge lies, in the window's own pixels.
            this.lefts = form.controls.map((control) => control.place[0]);

            // The build wrote the window's DOM from the form definition
            // (#delenie-window): a copy for every run. It is out of the layout
            // until the first exercise is on it, as a desktop window is shown
            // only after its creation handler: the labels' designed texts
            // (their own names) are never seen, and nothing is laid out in
            // stand-in faces while the real ones load.
            const copy = document.importNode(document.getElementById("delenie-window").content, true);
            this.fit = copy.firstElementChild;
            this.root = this.fit.firstElementChild;
            this.elements = form.controls.map((control) => copy.getElementById(control.name));
            this.verdict = form.controls.findIndex((c) => c.kind === "Label" && c.shows === "Verdict");
            // Everything else the flow says, and the page once the window has
            // gone; the window stands before it.
            this.speech = document.getElementById("delenie-speech");
            // The exercise line as a screen reader reads it, one phrase, and
            // the texts it is drawn with, which a braille display shows.
            this.spokenLine = copy.getElementById("delenie-line");
            this.lineTexts = form.exerciseLine.map((name) => copy.getElementById(name).firstChild);
            // No context menu over the window: the right button does nothing,
            // and a long touch on a key stays a press instead of becoming a
            // menu that cancels it.
            this.root.addEventListener("contextmenu", (e) => e.preventDefault());
            form.controls.forEach((control, index) => {
                if (control.kind === "SpeedButton")
                    this.wireSpeedButton(this.elements[index], index);
            });
            host.insertBefore(this.fit, this.speech);
        }

        // The window's scale: every length of it is a multiple of --s, so
        // text is laid out and drawn at its size, crisp at any scale.
        //  - It shrinks to the screen's width only, so that nothing is wider
        //    than a phone; a screen too low for it scrolls instead, so a
        //    browser's zoom enlarges it as it enlarges any page, and a
        //    landscape phone keeps its keys at their size.
        //  - On a touch screen (a tablet) it grows to use the screen, whole
        //    in view, up to one and a half times its size.
        //  - Where the browser draws no text as small as the window's
        //    smallest (a minimum font size), it grows as a whole, so that no
        //    caption is cut.
        fitToScreen() {
            const { width, height } = this.form.window;
            const screenWidth = document.documentElement.clientWidth;
            const screenHeight = document.documentElement.clientHeight;
            let scale = Math.min(1, screenWidth / width);
            if (matchMedia("(pointer: coarse)").matches)
                scale = Math.max(scale, Math.min(1.5, screenWidth / width, screenHeight / height));
            const smallest = smallestTextScale();
            if (smallest > 1)
                scale = Math.max(scale, smallest);
            this.scale = scale;
            this.fit.style.setProperty("--s", String(scale));
        }

        wireSpeedButton(button, index) {
            const over = (e) => {
                const hit = document.elementFromPoint(e.clientX, e.clientY);
                return hit !== null && hit.closest(".delenie-button") === button;
            };
            // The click the browser derives from a press handled here.
            let derived = false;
            const release = () => {
                this.held = null;
                button.classList.remove("pressed");
            };
            // A press fires on release over the button it began on, and shows
            // while held over it; the left button, a touch or a pen presses.
            button.addEventListener("pointerdown", (e) => {
                if (e.button !== 0 || !e.isPrimary || this.held !== null)
                    return;
                e.preventDefault();
                derived = false;
                button.setPointerCapture(e.pointerId);
                this.held = { button, pointerId: e.pointerId };
                button.classList.add("pressed");
            });
            button.addEventListener("pointermove", (e) => {
                if (this.held !== null && this.held.button === button && this.held.pointerId === e.pointerId)
                    button.classList.toggle("pressed", over(e));
            });
            button.addEventListener("pointerup", (e) => {
                if (this.held === null || this.held.button !== button || this.held.pointerId !== e.pointerId)
                    return;
                const fire = over(e);
                release();
                derived = true;
                if (fire)
                    this.click(index);
            });
            button.addEventListener("pointercancel", release);
            button.addEventListener("lostpointercapture", () => {
                if (this.held !== null && this.held.button === button)
                    release();
            });
            // A screen reader's activation is a click with no press of a
            // pointer behind it: Chromium's has detail 0, Firefox's comes
            // with mouse events but no pointer events. The click a pointer's
            // press and release make was handled on the release.
            button.addEventListener("click", () => {
                if (derived) {
                    derived = false;
                    return;
                }
                if (this.held === null)
                    this.click(index);
            });
        }

        // The module draws through this window from now on.
        open(module) {
            this.module = module;
            module.view = this;
            // Shown and filled in one task, so no frame has the window empty.
            this.fit.hidden = false;
            this.handle = module.exports.delenie_open();
            this.endIfClosing();
            this.sayWhenFocused();
        }

        // A screen reader presents the page that has the focus: the first
        // exercise is said once the window is shown there.
        sayWhenFocused() {
            const shown = () => {
                if (this.handle !== undefined)
                    this.module.exports.delenie_shown(this.handle);
            };
            if (document.hasFocus())
                shown();
            else
                addEventListener("focus", shown, { once: true });
        }

        click(index) {
            if (this.handle === undefined || this.closing)
                return;
            this.module.exports.delenie_click(this.handle, index);
            this.endIfClosing();
        }

        escape() {
            if (this.handle === undefined || this.closing)
                return;
            this.module.exports.delenie_escape(this.handle);
            this.endIfClosing();
        }

        // The module asked to close the window from inside one of its calls;
        // its window is freed once that call has returned.
        endIfClosing() {
            if (!this.closing)
                return;
            this.module.exports.delenie_close(this.handle);
            this.handle = undefined;
            this.fit.remove();
            this.onEnded();
        }

        // IFormView, called by the module.
        showText(index, text) {
            const span = this.elements[index].firstChild;
            if (span.textContent !== text)
                span.textContent = text;
        }

        // Spoken in words, brailled as drawn: the texts laid end to end, as
        // the line lays out its labels ("61,08" " : " "4 = " "15,27").
        // A screen reader may keep an element's attributes from its first
        // reading until the page's content changes (Orca does, and would
        // braille the first exercise's line with no answer for good): a new
        // line is a new element.
        showSpokenLine(spoken) {
            const shown = this.lineTexts.map((text) => text.textContent).join("").replace(/\s+/g, " ").trim();
            const braille = spoken === "" ? "" : shown;
            const line = this.spokenLine;
            if ((line.getAttribute("aria-label") ?? "") === spoken &&
                (line.getAttribute("aria-braillelabel") ?? "") === braille)
                return;
            const next = line.cloneNode(false);
            next.removeAttribute("aria-label");
            next.removeAttribute("aria-braillelabel");
            if (spoken !== "") {
                next.setAttribute("aria-label", spoken);
                next.setAttribute("aria-braillelabel", braille);
            }
            line.replaceWith(next);
            this.spokenLine = next;
        }

        showColour(index, red, green, blue) {
            this.elements[index].style.color = rgb([red, green, blue]);
        }

        leftOf(index) {
            return this.lefts[index];
        }

        // An auto-size label's width in whole pixels, as a desktop window
        // measures its text; the one place that waits for layout.
        widthOf(index) {
            const control = this.form.controls[index];
            if (!control.autoSize)
                return control.place[2];
            return Math.round(this.elements[index].getBoundingClientRect().width / this.scale);
        }

        moveLeft(index, left) {
            this.lefts[index] = left;
            this.elements[index].style.left = `calc(${px(left)} * var(--s))`;
        }

        closeWindow() {
            this.closing = true;
        }

        // A live region speaks a change only: a repeated text is told apart
        // by a zero-width space that comes and goes.
        announce(speech) {
            const verdict = this.elements[this.verdict].firstChild;
            if (speech !== "" && speech === verdict.textContent.replace("\u200b", "")) {
                this.verdictTwin = !this.verdictTwin;
                verdict.textContent = speech + (this.verdictTwin ? "\u200b" : "");
                return;
            }
            this.speakTwin = !this.speakTwin;
            this.speech.textContent = speech === "" ? "" : speech + (this.speakTwin ? "\u200b" : "");
        }
    }

    // Where the browser refuses to close a tab it did not open, the window
    // gives way to a plain ended state; a new run starts from nothing.
    function showEnded(host, status, restart) {
        const ended = document.createElement("main");
        ended.className = "delenie-ended";
        ended.id = "ended";
        const heading = document.createElement("h1");
        heading.textContent = "Работа закончена";
        const text = document.createElement("p");
        text.textContent = "Эту вкладку можно закрыть.";
        const again = document.createElement("button");
        again.type = "button";
        again.id = "restart";
        again.textContent = "Начать снова";
        again.addEventListener("click", () => {
            status.textContent = "";
            ended.remove();
            restart();
        });
        ended.append(heading, text, again);
        host.appendChild(ended);
        // A screen reader says so through a region it has known since the
        // page loaded: one made with its text now is not heard, and the
        // reader has already moved its place onto the new text unasked.
        status.textContent = `${heading.textContent}. ${text.textContent}`;
    }

    // How much larger than the window's smallest text (its own size at
    // scale 1) the browser draws it: above 1 under a minimum font size.
    // Measured once, on a probe in the window's face, once that is in.
    let smallestTextRatio;
    function smallestTextScale() {
        if (smallestTextRatio === undefined) {
            const smallest = Number(getComputedStyle(document.documentElement)
                .getPropertyValue("--delenie-smallest-text")) || 1;
            // In a box of no size, so that the large probe never widens the
            // page (a phone's browser would zoom out for it).
            const probe = document.createElement("div");
            probe.className = "delenie-probe";
            const text = probe.appendChild(document.createElement("span"));
            text.textContent = "BSpase 0123456789";
            document.body.appendChild(probe);
            const widthAt = (size) => {
                text.style.fontSize = px(size);
                return text.getBoundingClientRect().width;
            };
            const large = widthAt(100);
            const ratio = large > 0 ? widthAt(smallest) / (large * smallest / 100) : 1;
            // Text is measured to a fraction of a pixel: a few per cent are
            // its rounding, not a minimum size.
            smallestTextRatio = ratio > 1.04 ? ratio : 1;
            probe.remove();
        }
        return smallestTextRatio;
    }

    // Every face the page declares is one the window draws in: once each
    // is loaded, nothing the window lays out waits for a face (the set's
    // own readiness would also wait for the page's pending layout).
    async function loadFaces() {
        const loads = [];
        document.fonts.forEach((face) => loads.push(face.load()));
        await Promise.all(loads);
    }

    // The module, compiled off the main thread and instantiated with the
    // imports it declares: the view the click flow draws through
    // (web_view.cpp), and what its C library asks of the page (the time,
    // random bytes, an exit).
    // The memory can grow on any call: its views are made afresh.
    async function loadModule() {
        const module = { view: null, exports: null };
        const decoder = new TextDecoder();
        const bytes = (pointer, length) => new Uint8Array(module.exports.memory.buffer, pointer, length);
        const text = (pointer, length) => decoder.decode(bytes(pointer, length));
        const imports = {
            env: {
                delenie_view_show_text: (control, pointer, length) =>
                    module.view.showText(control, text(pointer, length)),
                delenie_view_show_colour: (control, red, green, blue) =>
                    module.view.showColour(control, red, green, blue),
                delenie_view_left_of: (control) => module.view.leftOf(control),
                delenie_view_width_of: (control) => module.view.widthOf(control),
                delenie_view_move_left: (control, left) => module.view.moveLeft(control, left),
                delenie_view_close_window: () => module.view.closeWindow(),
                delenie_view_announce: (pointer, length) => module.view.announce(text(pointer, length)),
                delenie_view_show_spoken_line: (pointer, length) => module.view.showSpokenLine(text(pointer, length)),
                emscripten_notify_memory_growth: () => {},
                getentropy: (pointer, length) => {
                    crypto.getRandomValues(bytes(pointer, length));
                    return 0;
                },
            },
            wasi_snapshot_preview1: {
                // Nanoseconds: of the calendar for clock 0, else since the
                // page began.
                clock_time_get: (clock, precision, pointer) => {
                    const ms = clock === 0 ? Date.now() : performance.now();
                    const nanoseconds = BigInt(Math.round(ms * 1e6));
                    new DataView(module.exports.memory.buffer).setBigUint64(pointer, nanoseconds, true);
                    return 0;
                },
                proc_exit: (code) => {
                    throw new Error(`delenie: the module stopped (${code})`);
                },
            },
        };
        // Browsers before Uint8Array.fromBase64 decode it the older way.
        const code = typeof Uint8Array.fromBase64 === "function" ? Uint8Array.fromBase64(kModule)
            : Uint8Array.from(atob(kModule), (c) => c.charCodeAt(0));
        const { instance } = await WebAssembly.instantiate(code, imports);
        module.exports = instance.exports;
        module.exports._initialize();
        return module;
    }

    // The script runs as soon as it is in, maybe before the page is parsed
    // or its style sheet (which declares the faces) has come.
    async function pageIn() {
        if (document.readyState === "loading")
            await new Promise((resolve) => document.addEventListener("DOMContentLoaded", resolve, { once: true }));
        await Promise.all([...document.querySelectorAll('link[rel="stylesheet"]')]
            .filter((link) => link.sheet === null).map((link) => new Promise((resolve) => {
                link.addEventListener("load", resolve, { once: true });
                link.addEventListener("error", resolve, { once: true });
            })));
    }

    async function start() {
        const form = globalThis.delenieForm;
        // The module compiles, and the faces are decoded, while the page is
        // parsed and the window built.
        const loading = loadModule();
        const page = pageIn();
        const faces = page.then(loadFaces);
        await page;
        // The page's plain notice stays only where the module is refused
        // (a policy without 'wasm-unsafe-eval', an old browser).
        const notice = document.getElementById("delenie-notice");
        notice.hidden = true;
        loading.catch((error) => {
            console.error("delenie: the module did not load", error);
            notice.hidden = false;
            notice.classList.add("now");
        });
        document.title = form.window.accessibleName;
        const host = document.body;
        let current = null;
        const status = document.getElementById("delenie-speech");

        const run = async () => {
            current = new TPageWindow(form, host, () => {
                current = null;
                window.close();
                showEnded(host, status, run);
            });
            // The exercise line is laid out by the text's width: only once the
            // faces are in.
            const [module] = await Promise.all([loading, faces]);
            current.fitToScreen();
            current.open(module);
            document.documentElement.dataset.delenie = "ready";
        };
        // The offline copy is made once the exercise is shown, so that its
        // fetches do not compete with the first one.
        const keepOffline = () => {
            if ("serviceWorker" in navigator && globalThis.delenieSingleFile === undefined &&
                (location.protocol === "https:" || location.hostname === "localhost" ||
                 location.hostname === "127.0.0.1"))
                navigator.serviceWorker.register("sw.js", { scope: "./", updateViaCache: "none" }).catch(() => {});
        };

        // The keyboard types nothing into the answer; Esc closes the window.
        // Enter and Space press a key that has the focus: only a screen
        // reader puts it there (a click or Tab never does), and they are how
        // its user presses what the reader is on. Every other key is left
        // alone, Tab too, so the focus is never trapped.
        document.addEventListener("keydown", (e) => {
            if (current === null)
                return;
            if (e.key === "Escape") {
                e.preventDefault();
                current.escape();
            }
        });
        addEventListener("resize", () => {
            if (current !== null)
                current.fitToScreen();
        });
        await run();
        keepOffline();
    }

    start();
})();
