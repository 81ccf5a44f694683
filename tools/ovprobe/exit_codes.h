// The exit codes of ovprobe. Each failure has its own, so that a script can
// tell a missing registration from a broken library or a wrong argument.
#pragma once

enum ExitCode : int {
  kExitOk = 0,
  kExitConnectionFailed = 1,  // a step of the road answered failure
  kExitUsage = 2,             // the arguments could not be understood
  kExitNotRegistered = 3,     // the connector class is not registered
  kExitLibraryNotLoaded = 4,  // the library file cannot be loaded or serves no connector
  kExitUnknownScheme = 5,     // the colour table refused the requested scheme
  kExitNoColours = 6,         // a requested category answered no index at all
  kExitObjectsLeftAlive = 7,  // the library would not unload after everything was released
  kExitPageNotWritten = 8,    // the swatch page could not be written
};
