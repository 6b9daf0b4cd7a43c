// The window as DOM elements, built from the form definition the build
// wrote into this script (globalThis.delenieForm, before this text), and the
// view the shared click flow draws through. Only toolkit work
// is done here: every place, size, caption, font and colour is the form's.
"use strict";

(() => {
    const kSvg = "http://www.w3.org/2000/svg";
    const rgb = (c) => `rgb(${c[0]}, ${c[1]}, ${c[2]})`;
    const px = (n) => `${n}px`;

    // The face drawn for a control: the first of its designed face and that
    // face's stand-ins which the page ships. A label's height is then as the
    // desktop windows measure it: the face's ascent and descent at that
    // size, each rounded to whole pixels.
    function faceOf(control) {
        const shipped = control.font.faces.find((face) => face in globalThis.delenieFaces);
        return globalThis.delenieFaces[shipped];
    }

    function lineHeight(control) {
        const face = faceOf(control);
        const size = control.font.characterHeight;
        return Math.round(face.ascent * size) + Math.round(face.descent * size);
    }

    function setFont(element, control) {
        element.style.fontFamily = `"${faceOf(control).family}"`;
        element.style.fontSize = px(control.font.characterHeight);
        element.style.fontWeight = control.font.bold ? "700" : "400";
        element.style.fontStyle = "normal";
    }

    function place(element, control, index) {
        const [left, top, width, height] = control.place;
        element.style.left = px(left);
        element.style.top = px(top);
        if (!control.autoSize) {
            element.style.width = px(width);
            element.style.height = px(height);
        }
        // The DOM is in reading order; the painting order is the form's.
        element.style.zIndex = String(index + 1);
    }

    // A rounded rectangle with a radius of its own at each corner, as an
    // SVG path through the stroke's centre line.
    function roundedPath(o) {
        const [left, top, right, bottom, tl, tr, br, bl] = o;
        return `M ${left + tl} ${top} H ${right - tr} A ${tr} ${tr} 0 0 1 ${right} ${top + tr} ` +
            `V ${bottom - br} A ${br} ${br} 0 0 1 ${right - br} ${bottom} H ${left + bl} ` +
            `A ${bl} ${bl} 0 0 1 ${left} ${bottom - bl} V ${top + tl} A ${tl} ${tl} 0 0 1 ${left + tl} ${top} Z`;
    }

    function makePicture(form) {
        const svg = document.createElementNS(kSvg, "svg");
        svg.setAttribute("class", "delenie-picture");
        svg.setAttribute("aria-hidden", "true");
        svg.setAttribute("viewBox", `0 0 ${form.window.width} ${form.window.height}`);
        for (const outline of form.card.outlines) {
            const path = document.createElementNS(kSvg, "path");
            path.setAttribute("d", roundedPath(outline));
            path.setAttribute("fill", "none");
            path.setAttribute("stroke", rgb(form.colours.cardBlue));
            path.setAttribute("stroke-width", String(form.card.stroke));
            svg.appendChild(path);
        }
        return svg;
    }

    function makeShape(form) {
        const frame = document.createElement("div");
        frame.className = "delenie-shape";
        frame.setAttribute("aria-hidden", "true");
        frame.style.border = `${px(form.frame.pen)} solid ${rgb(form.colours.frameGrey)}`;
        frame.style.borderRadius = px(form.frame.cornerEllipse / 2);
        return frame;
    }

    // The verdict is drawn red until the first check colours it.
    function textColour(form, control) {
        if (control.textColour === "White")
            return form.colours.white;
        if (control.textColour === "Verdict")
            return form.colours.verdictRed;
        return form.colours.black;
    }

    // Fixed-size labels centre their text and cut it on both sides; auto-size
    // labels take their text's size when it is set.
    function makeLabel(form, control) {
        const label = document.createElement("div");
        const centred = control.align === "Centre";
        label.className = control.autoSize ? "delenie-label" : `delenie-label boxed${centred ? "" : " left"}`;
        const text = document.createElement("span");
        label.appendChild(text);
        setFont(label, control);
        label.style.lineHeight = px(lineHeight(control));
        if (control.autoSize) {
            // The browser sizes the label to its text; an empty text is
            // measured as one space (page.css).
            label.style.width = "max-content";
            label.style.height = px(lineHeight(control));
        }
        label.style.color = rgb(textColour(form, control));
        if (control.greyFill)
            label.style.background = rgb(form.colours.greyText);
        if (control.accessibleDescription)
            label.setAttribute("aria-description", control.accessibleDescription);
        // A name of its own is read instead of the text shown («разделить
        // на» for " : "): a generic element takes no aria-label.
        if (control.accessibleName) {
            text.setAttribute("aria-hidden", "true");
            const name = document.createElement("span");
            name.className = "delenie-speech";
            name.textContent = control.accessibleName;
            label.appendChild(name);
        }
        return label;
    }

    function makeButton(control) {
        const button = document.createElement("button");
        button.type = "button";
        button.className = "delenie-button";
        // A speed button never takes the keyboard focus.
        button.tabIndex = -1;
        button.textContent = control.caption;
        setFont(button, control);
        if (control.accessibleName)
            button.setAttribute("aria-label", control.accessibleName);
        return button;
    }

    class TPageWindow {
        constructor(form, host, onEnded) {
            this.module = null;
            this.form = form;
            this.onEnded = onEnded;
            this.elements = [];
            this.closing = false;
            this.held = null;
            this.speakTwin = false;
            this.verdictTwin = false;
            this.scale = 1;

            this.fit = document.createElement("div");
            this.fit.className = "delenie-fit";
            this.root = document.createElement("main");
            this.root.className = "delenie-window";
            this.root.setAttribute("aria-label", form.window.accessibleName);
            this.root.style.width = px(form.window.width);
            this.root.style.height = px(form.window.height);
            this.root.style.background = rgb(form.colours.white);
            this.root.style.borderRadius = px(form.window.cornerEllipse / 2);
            // Out of the layout until the first exercise is on it, as a
            // desktop window is shown only after its creation handler: the
            // labels' designed texts (their own names) are never seen, and
            // nothing is laid out in stand-in faces while the real ones load.
            this.fit.hidden = true;
            this.fit.appendChild(this.root);
            // No context menu over the window: the right button does nothing,
            // and a long touch on a key stays a press instead of becoming a
            // menu that cancels it.
            this.root.addEventListener("contextmenu", (e) => e.preventDefault());

            form.controls.forEach((control, index) => {
                let element;
                if (control.kind === "Picture")
                    element = makePicture(form);
                else if (control.kind === "Shape")
                    element = makeShape(form);
                else if (control.kind === "Label")
                    element = makeLabel(form, control);
                else
                    element = this.makeSpeedButton(control, index);
                element.id = control.name;
                place(element, control, index);
                this.elements[index] = element;
            });
            // What holds nothing to read first, then the rest as a pupil reads.
            const reading = new Set(form.readingOrder);
            form.controls.forEach((control, index) => {
                if (!reading.has(control.name))
                    this.root.appendChild(this.elements[index]);
            });
            for (const name of form.readingOrder)
                this.root.appendChild(this.elements[form.controls.findIndex((c) => c.name === name)]);
            this.verdict = form.controls.findIndex((c) => c.kind === "Label" && c.shows === "Verdict");
            // The verdict is the window's status, read out on every check.
            this.elements[this.verdict].setAttribute("role", "status");
            this.elements[this.verdict].setAttribute("aria-atomic", "true");
            // Everything else the flow says.
            this.speech = document.createElement("div");
            this.speech.className = "delenie-speech";
            this.speech.setAttribute("aria-live", "polite");
            this.speech.setAttribute("aria-atomic", "true");
            this.root.appendChild(this.speech);

            form.controls.forEach((control, index) => {
                if (control.kind === "Label")
                    this.showText(index, control.caption);
            });
            host.appendChild(this.fit);
        }

        // The window scales down, never up, to fit the screen; the wrapper
        // takes the scaled size so the page keeps its width.
        fitToScreen() {
            const { width, height } = this.form.window;
            const scale = Math.min(1, innerWidth / width, innerHeight / height);
            this.scale = scale;
            this.root.style.transform = scale === 1 ? "" : `scale(${scale})`;
            this.fit.style.width = px(width * scale);
            this.fit.style.height = px(height * scale);
        }

        makeSpeedButton(control, index) {
            const button = makeButton(control);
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
            return button;
        }

        // The module draws through this window from now on.
        open(module) {
            this.module = module;
            module.view = this;
            // Shown and filled in one task, so no frame has the window empty.
            this.fit.hidden = false;
            this.handle = module._delenie_open();
            this.endIfClosing();
            this.sayWhenFocused();
        }

        // A screen reader presents the page that has the focus: the first
        // exercise is said once the window is shown there.
        sayWhenFocused() {
            const shown = () => {
                if (this.handle !== undefined)
                    this.module._delenie_shown(this.handle);
            };
            if (document.hasFocus())
                shown();
            else
                addEventListener("focus", shown, { once: true });
        }

        click(index) {
            if (this.handle === undefined || this.closing)
                return;
            this.module._delenie_click(this.handle, index);
            this.endIfClosing();
        }

        escape() {
            if (this.handle === undefined || this.closing)
                return;
            this.module._delenie_escape(this.handle);
            this.endIfClosing();
        }

        // The module asked to close the window from inside one of its calls;
        // its window is freed once that call has returned.
        endIfClosing() {
            if (!this.closing)
                return;
            this.module._delenie_close(this.handle);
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

        showColour(index, red, green, blue) {
            this.elements[index].style.color = rgb([red, green, blue]);
        }

        leftOf(index) {
            return parseInt(this.elements[index].style.left, 10);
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
            this.elements[index].style.left = px(left);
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
    function showEnded(host, restart) {
        const ended = document.createElement("div");
        ended.className = "delenie-ended";
        ended.id = "ended";
        const text = document.createElement("p");
        text.textContent = "Работа закончена. Эту вкладку можно закрыть.";
        const again = document.createElement("button");
        again.type = "button";
        again.id = "restart";
        again.textContent = "Начать снова";
        again.addEventListener("click", () => {
            ended.remove();
            restart();
        });
        ended.append(text, again);
        host.appendChild(ended);
    }

    async function loadFaces(form) {
        const wanted = new Set();
        for (const control of form.controls) {
            const font = control.font;
            if (font.faces.length > 0)
                wanted.add(`${font.bold ? 700 : 400} ${font.characterHeight}px "${faceOf(control).family}"`);
        }
        await Promise.all([...wanted].map((font) => document.fonts.load(font)));
        await document.fonts.ready;
    }

    // The page's head began compiling the module as it arrived
    // (globalThis.delenieCompiling); it is instantiated here once it is in.
    function instantiate(imports, receive) {
        globalThis.delenieCompiling
            .then((module) => WebAssembly.instantiate(module, imports).then((instance) => receive(instance, module)))
            .catch((error) => console.error("delenie: the module did not load", error));
        return {};
    }

    async function start() {
        const form = globalThis.delenieForm;
        // The faces are decoded, and the module compiles, while the window is
        // built.
        const faces = loadFaces(form);
        const loading = globalThis.DelenieModule({ instantiateWasm: instantiate });
        document.title = form.window.accessibleName;
        const host = document.body;
        let current = null;

        const run = async () => {
            current = new TPageWindow(form, host, () => {
                current = null;
                window.close();
                showEnded(host, run);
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
                navigator.serviceWorker.register("sw.js").catch(() => {});
        };

        // The keyboard enters nothing; Esc closes the window. Enter and Space
        // would press a button that has the focus (a screen reader can move
        // it there); every other key is left alone, Tab too, so the focus is
        // never trapped.
        document.addEventListener("keydown", (e) => {
            if (current === null)
                return;
            if (e.key === "Escape") {
                e.preventDefault();
                current.escape();
            } else if ((e.key === "Enter" || e.key === " ") && e.target instanceof HTMLElement &&
                       e.target.closest(".delenie-window") !== null) {
                e.preventDefault();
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
