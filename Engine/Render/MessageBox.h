#pragma once
// A modal error box for the windowed game (a save that cannot be written,
// the data folder in use). Returns false when no box could be shown (no
// display); the caller has printed its line anyway.

#include <string>

namespace Engine {

bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace Engine
