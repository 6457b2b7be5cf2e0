#include "interface/chat.h"

// Scaffold: the bubbles come with the snack-bar and chat-bubble issue, which replaces this file.
Instance* Chat(Object&, const std::string&, double, bool) { return nullptr; }
