// dear imgui: the launcher's own bridge to SFML, platform and renderer in one,
// for Dear ImGui 1.86 with SFML 2.5 (Debian 12), Dear ImGui 1.90.1 with SFML
// 2.6 (Debian 13) and Dear ImGui 1.92.2b with SFML 3.1 (Debian testing);
// what the Dear ImGui releases do differently is in imgui_generation.h, what
// the SFML generations spell differently in src/sfml_layer. Include this
// header to use all of it.
//
// Implemented:
//  [X] Context: one current context at a time, with a font atlas the
//      program owns, the classic palette and untextured lines
//      (createImGuiContext). Each use of the library ends with releaseImGui,
//      which destroys the context, so that the library writes its layout
//      file and frees everything of the use, and makes the next one with
//      the same style and settings.
//  [X] Platform: the mouse position (read from the window on a mouse move,
//      or from the event itself when it comes from no window), the left,
//      right and middle buttons, both wheels and the Ctrl, Shift and Alt
//      flags of key events (translateEvent). Presses and wheel notches that
//      come between two frames reach the next frame, a tap included
//      (newFrame).
//  [X] Renderer: the default font's atlas as an sf::Texture
//      (createFontTexture), built whole at the start of each use (the
//      library's legacy texture path: the renderer takes no texture
//      updates); draw lists drawn triangle by triangle through one textured
//      sf::ConvexShape on any sf::RenderTarget (renderDrawData).
//
// Left out on purpose (the settings dialog needs none of it):
//  [ ] Renderer: clip rectangles (nothing is scissored), per-vertex colours
//      and vertex alpha (a triangle takes its third vertex's colour, opaque),
//      texture ids (everything is drawn with the font texture), user
//      callbacks, textured anti-aliased lines (the context turns them off).
//  [ ] Platform: keys and text (no key map, no characters queued), the extra
//      mouse buttons, mouse cursor shapes, the clipboard, gamepads, IME.
//  [ ] Display size and frame time: the caller sets io.DisplaySize and
//      io.DeltaTime itself.
//  [ ] More than one context, viewports, docking.
//
// One use of the library:
//   createImGuiContext(); io.DisplaySize = ...; createFontTexture(texture);
//   each frame: io.DeltaTime = ...; newFrame();
//               translateEvent(...) for each event;
//               the frame's widgets; ImGui::Render();
//               renderDrawData(ImGui::GetDrawData(), target, texture);
//   then: releaseImGui().
#pragma once

#include "imgui_sfml/draw_renderer.h"
#include "imgui_sfml/font_texture.h"
#include "imgui_sfml/imgui_context.h"
#include "imgui_sfml/input_translation.h"
