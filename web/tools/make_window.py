#!/usr/bin/python3
"""Writes the window's DOM as a <template> from the form definition and the
shipped faces' metrics, and the style sheet that places and draws it: the
browser parses both with the page, and the page script clones the template
for every run instead of building 25 controls by hand. Every place, size,
caption, font and colour is the form's. The markup has no style attribute,
so a Content-Security-Policy without 'unsafe-inline' lets it be drawn. Every
length is a multiple of --s, the window's scale, which the page script sets.
  make_window.py FORM_JSON FACES_JSON OUTPUT_HTML OUTPUT_CSS"""

import html
import json
import math
import sys

def number(n):
    # As JavaScript writes a number: 12, not 12.0.
    return str(int(n)) if float(n).is_integer() else repr(n)


def px(n):
    return f"calc({number(n)}px * var(--s))"


def rgb(c):
    return f"rgb({c[0]}, {c[1]}, {c[2]})"


def attributes(pairs):
    return "".join(f' {name}="{html.escape(str(value))}"' for name, value in pairs)


def rule(selector, pairs):
    return f"{selector} {{ " + "; ".join(f"{name}: {value}" for name, value in pairs) + "; }\n"


class Window:
    def __init__(self, form, faces):
        self.form = form
        self.faces = faces
        # Each control's looks, by its id, as the style sheet gives them.
        self.rules = []

    def looks(self, control, pairs):
        self.rules.append(rule(f"#{control['name']}", pairs))

    # The face drawn for a control: the first of its designed face and that
    # face's stand-ins which the page ships.
    def face_of(self, control):
        return next(self.faces[face] for face in control["font"]["faces"] if face in self.faces)

    # A label's height as the desktop windows measure it: the face's ascent
    # and descent at that size, each rounded to whole pixels (half up).
    def line_height(self, control):
        face = self.face_of(control)
        size = control["font"]["characterHeight"]
        return math.floor(face["ascent"] * size + 0.5) + math.floor(face["descent"] * size + 0.5)

    def font(self, control):
        font = control["font"]
        return [("font-family", f'"{self.face_of(control)["family"]}"'), ("font-size", px(font["characterHeight"])),
                ("font-weight", "700" if font["bold"] else "400"), ("font-style", "normal")]

    # Where a control lies; the DOM is in reading order, the painting order
    # the form's (z-index).
    @staticmethod
    def place(control, index):
        left, top, width, height = control["place"]
        pairs = [("left", px(left)), ("top", px(top))]
        if not control["autoSize"]:
            pairs += [("width", px(width)), ("height", px(height))]
        return pairs + [("z-index", str(index + 1))]

    def picture(self, control, index):
        form = self.form
        stroke = [("fill", "none"), ("stroke", rgb(form["colours"]["cardBlue"])),
                  ("stroke-width", number(form["card"]["stroke"]))]
        paths = "".join(f"<path{attributes([('d', rounded_path(o))] + stroke)}></path>"
                        for o in form["card"]["outlines"])
        box = f"0 0 {form['window']['width']} {form['window']['height']}"
        pairs = [("class", "delenie-picture"), ("aria-hidden", "true"), ("viewBox", box), ("id", control["name"])]
        self.looks(control, self.place(control, index))
        return f"<svg{attributes(pairs)}>{paths}</svg>"

    def shape(self, control, index):
        frame = self.form["frame"]
        looks = [("border", f"{px(frame['pen'])} solid {rgb(self.form['colours']['frameGrey'])}"),
                 ("border-radius", px(frame["cornerEllipse"] / 2))]
        pairs = [("class", "delenie-shape"), ("aria-hidden", "true"), ("id", control["name"])]
        self.looks(control, looks + self.place(control, index))
        return f"<div{attributes(pairs)}></div>"

    # The verdict is drawn red until the first check colours it.
    def text_colour(self, control):
        colours = self.form["colours"]
        return {"White": colours["white"], "Verdict": colours["verdictRed"]}.get(control["textColour"],
                                                                                 colours["black"])

    # Fixed-size labels centre their text and cut it on both sides; auto-size
    # labels take their text's size when it is set. The verdict is the
    # window's status, read out on every check. In a heading a label is a
    # span (tag), elsewhere a div.
    def label(self, control, index, tag="div"):
        if control["autoSize"]:
            kind = "delenie-label"
        else:
            kind = "delenie-label boxed" + ("" if control["align"] == "Centre" else " left")
        line = px(self.line_height(control))
        looks = self.font(control) + [("line-height", line)]
        if control["autoSize"]:
            # The browser sizes the label to its text; an empty text is
            # measured as one space (page.css).
            looks += [("width", "max-content"), ("height", line)]
        looks.append(("color", rgb(self.text_colour(control))))
        if control["greyFill"]:
            looks.append(("background", rgb(self.form["colours"]["greyText"])))
        pairs = [("class", kind), ("id", control["name"])]
        self.looks(control, looks + self.place(control, index))
        if control["name"] in self.form["exerciseLine"]:
            # Read as one phrase by the line's spoken twin (markup()).
            pairs.append(("aria-hidden", "true"))
        elif control["accessibleDescription"]:
            pairs.append(("aria-description", control["accessibleDescription"]))
        text = html.escape(control["caption"])
        if control["shows"] == "Verdict":
            # The status is the text alone: a screen reader says a status
            # region's name or description before each change, which would
            # put «результат проверки» before every verdict. The label keeps
            # its description for a reader who asks what it is.
            return (f'<{tag}{attributes(pairs)}><span role="status" aria-atomic="true">{text}</span></{tag}>')
        # A name of its own is read instead of the text shown («разделить
        # на» for " : "): a generic element takes no aria-label.
        if control["accessibleName"]:
            name = html.escape(control["accessibleName"])
            inner = f'<span aria-hidden="true">{text}</span><span class="delenie-speech">{name}</span>'
        else:
            inner = f"<span>{text}</span>"
        return f"<{tag}{attributes(pairs)}>{inner}</{tag}>"

    # A speed button never takes the keyboard focus. A name that says a
    # sign in words («запятая» for ",") is brailled as the sign the key
    # shows; one that begins with the caption and explains it («BSpase,
    # стереть последний знак») is brailled whole, as it is spoken.
    def button(self, control, index):
        pairs = [("type", "button"), ("class", "delenie-button"), ("tabindex", "-1")]
        name, caption = control["accessibleName"], control["caption"]
        if name:
            pairs.append(("aria-label", name))
            if not name.startswith(caption):
                pairs.append(("aria-braillelabel", caption))
        pairs.append(("id", control["name"]))
        self.looks(control, self.font(control) + self.place(control, index))
        return f"<button{attributes(pairs)}>{html.escape(control['caption'])}</button>"

    def element(self, control, index):
        make = {"Picture": self.picture, "Shape": self.shape, "Label": self.label}.get(control["kind"], self.button)
        return make(control, index)

    # The labels the window's name is made of, in reading order («Деление
    # десятичных дробей» and «на натуральное число»): together the page's
    # level-1 heading.
    def title(self, order):
        controls, name = self.form["controls"], self.form["window"]["accessibleName"]
        labels = [i for i in order if controls[i]["kind"] == "Label" and controls[i]["name"] in self.form["readingOrder"]]
        for count in range(1, len(labels) + 1):
            if " ".join(controls[i]["caption"] for i in labels[:count]) == name:
                return labels[:count]
        raise SystemExit("make_window.py: no labels make up the window's name")

    # The exercise line as a screen reader reads it: one phrase in words
    # («61 запятая 08 разделить на 4 равно …»), where the line begins in the
    # reading order and on the window, so that a reader moving line by line
    # comes to it between the title and the verdict's row. Its parts, drawn
    # apart, would be read in pieces, with a bare comma a voice makes a pause.
    # The page script names it by the phrase and gives a braille display the
    # line as drawn («61,08 : 4 = 15,27») as its braille label. Only a named
    # element carries a braille label that a reader shows instead of its
    # text, and a group is the one that may be named without a word of its
    # own being said with the phrase: an image or a note adds its role's
    # word, and naming a plain or paragraph element is not allowed.
    def spoken_line(self, first):
        left, top = first["place"][:2]
        self.rules.append(rule("#delenie-line", [("left", px(left)), ("top", px(top))]))
        return '<div class="delenie-speech" id="delenie-line" role="group"></div>'

    def markup(self):
        form = self.form
        window = form["window"]
        controls = form["controls"]
        reading = form["readingOrder"]
        # What holds nothing to read first, then the rest as a pupil reads.
        order = [i for i, c in enumerate(controls) if c["name"] not in reading]
        order += [next(i for i, c in enumerate(controls) if c["name"] == name) for name in reading]
        size = [("width", px(window["width"])), ("height", px(window["height"]))]
        self.rules.append(rule(".delenie-fit", size))
        self.rules.append(rule(".delenie-window", size + [("background", rgb(form["colours"]["white"])),
                                                          ("border-radius", px(window["cornerEllipse"] / 2))]))
        title = self.title(order)
        # The heading holds its labels, which it does not place: they lie in
        # the window like the other controls, and read as one line.
        spans = [self.label(controls[i], i, "span") for i in title]
        heading = '<h1 class="delenie-title">' + " ".join(spans) + "</h1>"
        parts = []
        for i in order:
            if i in title[1:]:
                continue
            if controls[i]["name"] == form["exerciseLine"][0]:
                parts.append(self.spoken_line(controls[i]))
            parts.append(heading if i == title[0] else self.element(controls[i], i))
        body = "".join(parts)
        # Everything else the flow says, in the verdict's face: text in a
        # face the page does not ship would have the browser look up a
        # system face for it in the middle of the first exercise.
        verdict = next(c for c in controls if c["kind"] == "Label" and c["shows"] == "Verdict")
        # It stands outside the window, which is made anew for every run: a
        # region a screen reader has known since the page loaded is heard in
        # every browser, one made with its text is not. Outside the window,
        # its text is not scaled with it.
        self.rules.append(rule("#delenie-speech", [(name, f"{number(verdict['font']['characterHeight'])}px"
                                                   if name == "font-size" else value)
                                                  for name, value in self.font(verdict)]))
        speech = '<div class="delenie-speech" id="delenie-speech" aria-live="polite" aria-atomic="true"></div>'
        # Out of the layout until the first exercise is on it.
        main = attributes([("class", "delenie-window"), ("aria-label", window["accessibleName"])])
        return (f'<template id="delenie-window"><div class="delenie-fit" hidden><main{main}>'
                f"{body}</main></div></template>{speech}\n")

    # The smallest text the window draws: the page script enlarges the
    # whole window where the browser will not draw text that small.
    def smallest_text(self):
        return min(c["font"]["characterHeight"] for c in self.form["controls"] if c["kind"] in ("Label", "SpeedButton"))


# A rounded rectangle with a radius of its own at each corner, as an SVG
# path through the stroke's centre line.
def rounded_path(o):
    left, top, right, bottom, tl, tr, br, bl = o
    n = number
    return (f"M {n(left + tl)} {n(top)} H {n(right - tr)} A {n(tr)} {n(tr)} 0 0 1 {n(right)} {n(top + tr)} "
            f"V {n(bottom - br)} A {n(br)} {n(br)} 0 0 1 {n(right - br)} {n(bottom)} H {n(left + bl)} "
            f"A {n(bl)} {n(bl)} 0 0 1 {n(left)} {n(bottom - bl)} V {n(top + tl)} "
            f"A {n(tl)} {n(tl)} 0 0 1 {n(left + tl)} {n(top)} Z")


def main():
    form_path, faces_path, output_html, output_css = sys.argv[1:5]
    with open(form_path, encoding="utf-8") as f:
        form = json.load(f)
    with open(faces_path, encoding="utf-8") as f:
        faces = json.load(f)
    window = Window(form, faces)
    markup = window.markup()
    with open(output_html, "w", encoding="utf-8") as f:
        f.write(markup)
    with open(output_css, "w", encoding="utf-8") as f:
        f.write("/* The window's controls, written from the form definition. */\n")
        f.write(rule(":root", [("--delenie-smallest-text", number(window.smallest_text()))]))
        f.write("".join(window.rules))


if __name__ == "__main__":
    main()
