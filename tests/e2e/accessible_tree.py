"""The window's accessible tree as a screen reader walks it through AT-SPI:
which form control each node stands for, the window's children in order,
and where each control is on the screen and what hit testing finds there,
checked against the form definition at a scale."""

from . import form
from .desktop_session import check


def frame_of(program):
    import pyatspi
    app = program.accessible()
    for i in range(app.childCount):
        child = app.getChildAtIndex(i)
        if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
            return child
    raise AssertionError("the program has no frame")


def control_of(node):
    """The name of the form control a node stands for; "announcer" for the
    status bar whose one child is the notification that speaks, None for
    anything else."""
    import pyatspi
    role = node.getRole()
    if role == pyatspi.ROLE_STATUS_BAR and node.childCount == 1 \
            and node.getChildAtIndex(0).getRole() == pyatspi.ROLE_NOTIFICATION:
        return "announcer"
    for control in form.CONTROLS:
        if control["kind"] == "SpeedButton" and role == pyatspi.ROLE_PUSH_BUTTON:
            if node.name == form.spoken_name(control):
                return control["name"]
        elif control["kind"] == "Label" and role in (pyatspi.ROLE_STATIC, pyatspi.ROLE_LABEL):
            if control["accessibleDescription"]:
                if node.description == control["accessibleDescription"]:
                    return control["name"]
            elif node.name == control["caption"]:
                return control["name"]
    return None


def children_of(frame):
    return [control_of(frame.getChildAtIndex(i)) for i in range(frame.childCount)]


def screen_box(node):
    import pyatspi
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return box.x, box.y, box.width, box.height


def control_at(frame, x, y):
    import pyatspi
    node = frame.queryComponent().getAccessibleAtPoint(x, y, pyatspi.DESKTOP_COORDS)
    return None if node is None else control_of(node)


def check_places(program, scale, how=""):
    """The window, each button and each fixed-size label at its place times
    the scale, in screen pixels from the window's place on the screen; hit
    testing at the centre of every control finds that control, and on the
    bare card finds nothing: neither the background picture nor the frame
    round the exercise line."""
    frame = frame_of(program)
    left, top = form.WINDOW_LEFT, form.WINDOW_TOP
    width, height = form.WINDOW_SIZE
    box = screen_box(frame)
    check(box == (left, top, scale * width, scale * height), f"{how}window at {box}")
    nodes = {control_of(frame.getChildAtIndex(i)): frame.getChildAtIndex(i) for i in range(frame.childCount)}
    for name in form.FORM["readingOrder"]:
        control = form.BY_NAME[name]
        box = screen_box(nodes[name])
        if not control["autoSize"]:
            x, y, w, h = control["place"]
            wanted = (left + scale * x, top + scale * y, scale * w, scale * h)
            check(box == wanted, f"{how}{name} at {box}, not {wanted}")
        centre = (box[0] + box[2] // 2, box[1] + box[3] // 2)
        found = control_at(frame, *centre)
        check(found == name, f"{how}hit testing at {name}'s centre {centre} finds {found}")
    bare = (left + scale * 300, top + scale * 300)
    found = control_at(frame, *bare)
    check(found is None, f"{how}hit testing on the bare card at {bare} finds {found}")
