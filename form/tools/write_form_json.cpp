// Writes the form definition as JSON (FormJson) to a file, at build time, on
// the build machine: for the page, which is built with it, and for the tests.
//
//   write_form_json OUTPUT

#include "delenie/form_json.h"

#include <fstream>
#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: write_form_json OUTPUT\n";
        return 2;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out << delenie::form::FormJson();
    out.close();
    if (!out) {
        std::cerr << "write_form_json: cannot write " << argv[1] << '\n';
        return 1;
    }
    return 0;
}
