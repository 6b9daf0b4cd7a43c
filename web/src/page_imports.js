// The module's imports from the page: the view the click flow draws through.
// The page script passes them when it instantiates the module (loadModule in
// page/page.js); they are named here only so that the linker takes them as
// imports, and the module is built without Emscripten's loader, so nothing
// of this text is shipped.
mergeInto(LibraryManager.library, {
    delenie_view_show_text: function () {},
    delenie_view_show_colour: function () {},
    delenie_view_left_of: function () {},
    delenie_view_width_of: function () {},
    delenie_view_move_left: function () {},
    delenie_view_close_window: function () {},
    delenie_view_announce: function () {},
    delenie_view_show_spoken_line: function () {},
});
