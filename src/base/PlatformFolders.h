// The per-user folders of the platform: home, settings, session runtime and temporary files.
// The only place that reads HOME, TMPDIR and the XDG variables.
#pragma once

#include <filesystem>

// $HOME, else the home folder of the user's account; empty when neither is known.
std::filesystem::path HomeFolder();

// Where programs keep their settings: on Linux $XDG_CONFIG_HOME when it is an absolute path, else
// ~/.config; on macOS ~/Library/Application Support.
std::filesystem::path UserConfigFolder();

// The per-user folder for sockets that end with the session ($XDG_RUNTIME_DIR) when the session
// has one; empty otherwise.
std::filesystem::path SessionRuntimeFolder();

// The folder for temporary files shared by all users ($TMPDIR, else /tmp).
std::filesystem::path TempFolder();
