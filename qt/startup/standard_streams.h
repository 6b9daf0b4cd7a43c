#pragma once

// Standard input, output and error as a launcher may leave them: closed, or
// error on a pipe whose reader has gone.
//
// A closed fd 0, 1 or 2 would be taken by the next file the program opens,
// the display's connection among them, and a diagnostic line written to
// "stderr" would then go into that connection. Each closed one is opened
// on /dev/null instead. A diagnostic written to a broken pipe would raise
// SIGPIPE and end the program before its window; SIGPIPE is ignored, so the
// write fails with EPIPE and the program goes on. The program starts no
// other program, which would inherit the ignored signal. The first thing
// the program does, before anything may open a file.
void MakeStandardStreamsSafe();
