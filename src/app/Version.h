#pragma once
// The version the program and the tool print: the project's, with the commit and "+dirty" when built
// from a git checkout with uncommitted changes. Written at build time.
const char* VelkoraVersion();
