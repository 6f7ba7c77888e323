// The test's stand-ins for what the test machine lacks: no web browser exists there, so the
// recorder (recorder/Recorder.cpp), registered as the program that opens .html pages, writes
// down what it was asked to open.
#pragma once

#include <string>

namespace e2e {

// The recorder as the browser runs it, and the file it writes what it was given to.
inline constexpr char kRecorder[] = "C:\\rec\\rec.exe";
inline constexpr char kRecord[] = "C:\\rec\\rec.txt";

// The folder this test program was started from (the build's test folder, where the helper
// programs such as e2e_recorder.exe are), with its trailing backslash.
std::string FolderOfThisProgram();

// Copies the recorder to kRecorder and registers it as what installing a browser registers:
// .html pages are "htmlfile" documents (a fresh prefix lacks this, as Wine's own HTML engine
// is left out), opened by it. Wine reads that from HKEY_CLASSES_ROOT (HKCU is ignored).
// False when a step failed.
bool RegisterRecorderAsBrowser();

}  // namespace e2e
