/*
 * Reads and writes SDL's clipboard text, copying SDL's buffer into a string so it can be freed.
 */
#include "platform/sdl/sdl_clipboard.h"

#include <SDL.h>

std::string SdlClipboard::GetText() {
  if (!SDL_HasClipboardText()) return "";
  char* t = SDL_GetClipboardText();
  if (!t) return "";
  std::string text(t);
  SDL_free(t);
  return text;
}

bool SdlClipboard::SetText(const std::string& text) { return SDL_SetClipboardText(text.c_str()) == 0; }
