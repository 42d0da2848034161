// The game's colours. Everything drawn by the generator picks from here so
// the sprites, the backgrounds and the menus share one soft pastel look.
#pragma once

#include <cstdint>

namespace gen {

struct Rgb {
  double r = 0.0;
  double g = 0.0;
  double b = 0.0;
};

constexpr Rgb hex(std::uint32_t v) {
  return {static_cast<double>((v >> 16) & 0xFFu) / 255.0,
          static_cast<double>((v >> 8) & 0xFFu) / 255.0, static_cast<double>(v & 0xFFu) / 255.0};
}

constexpr Rgb mix(Rgb a, Rgb b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

namespace pal {

// Neutral tones.
inline constexpr Rgb white = hex(0xFFFFFF);
inline constexpr Rgb cream = hex(0xFFF8EE);
inline constexpr Rgb ink = hex(0x4A3F55);  // outlines, faces, text outlines
inline constexpr Rgb ink_soft = hex(0x7A6E87);
inline constexpr Rgb shadow = hex(0x2E2838);
inline constexpr Rgb cheek = hex(0xFF7FA0);
inline constexpr Rgb sweat = hex(0x9FDBFF);

// Block colours, one per shape so a shape is known at a glance.
inline constexpr Rgb pink = hex(0xFFB3C7);
inline constexpr Rgb mint = hex(0xA8E6CF);
inline constexpr Rgb sky = hex(0xA7D8F5);
inline constexpr Rgb lavender = hex(0xCDB4F6);
inline constexpr Rgb peach = hex(0xFFCBA4);
inline constexpr Rgb butter = hex(0xFFE58F);
inline constexpr Rgb coral = hex(0xFFA8A0);
inline constexpr Rgb lime = hex(0xD4F0A0);

// Fixed (lock) blocks: cool steel with brass.
inline constexpr Rgb steel = hex(0xB8C4D6);
inline constexpr Rgb steel_dark = hex(0x7D8BA3);
inline constexpr Rgb steel_light = hex(0xE8EDF5);
inline constexpr Rgb brass = hex(0xF5C96B);

// Items.
inline constexpr Rgb balloon = hex(0xFF8FAB);
inline constexpr Rgb bomb = hex(0x4F5373);
inline constexpr Rgb fuse = hex(0xC9A37A);
inline constexpr Rgb spark = hex(0xFFE066);
inline constexpr Rgb flame = hex(0xFF9F5A);
inline constexpr Rgb timer_bomb = hex(0x8C7DC9);
inline constexpr Rgb machine = hex(0xFFD59E);

// Stage pieces.
inline constexpr Rgb grass = hex(0x9ED99A);
inline constexpr Rgb soil = hex(0xE9C89B);
inline constexpr Rgb stone = hex(0xD9D4E8);
inline constexpr Rgb water = hex(0x8FD3F0);

// Menus and buttons.
inline constexpr Rgb panel_border = hex(0xF2B8A0);
inline constexpr Rgb button_green = hex(0x8EDB9E);
inline constexpr Rgb button_orange = hex(0xFFC48A);
inline constexpr Rgb button_blue = hex(0x9CC8F2);
inline constexpr Rgb gold = hex(0xFFD66B);
inline constexpr Rgb locked_grey = hex(0xC9C4D2);

}  // namespace pal
}  // namespace gen
