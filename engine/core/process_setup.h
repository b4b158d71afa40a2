#pragma once

namespace ortolan {

// Prepares the engine's process for a run whatever state its console is in.
// Standard input, output and error are kept open (on /dev/null where the
// caller closed one), so that no file the engine opens takes one of their
// numbers and receives the console lines. SIGPIPE is ignored, so that a
// console piped to a program that has quit makes the console lines fail
// quietly instead of killing the run: the listing is the run's output.
void prepareProcess();

}  // namespace ortolan
