#pragma once
// The editor's commands without a display: the roster, a MemoryScreen, recorded messages, queued
// answers to the Open dialog and the real file layer, which a test can tell to fail.

#include "roster/FileIO.h"
#include "roster/Roster.h"
#include "startup/Commands.h"
#include "support/FaultyFileSystem.h"
#include "support/TestDoubles.h"
#include "view/MemoryScreen.h"

namespace gildmere::fixture {

struct TestProgram {
    Roster roster;
    MemoryScreen screen;
    RecordedMessages messages;
    QueuedChooser chooser;
    FaultyFileSystem files{nativeFileSystem()};
    Program program{roster, screen, messages, chooser, files};
};

}  // namespace gildmere::fixture
