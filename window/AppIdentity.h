#pragma once
// Product identity: what the window caption, the About window and the help
// page call the program and its maker.

inline constexpr const char* product_display_name = "Flarepat";
inline constexpr const char* maker_line = "By Vextral Software";
inline constexpr const char* main_caption = "Flarepat by Vextral Software";
inline constexpr const char* maker_web_address = "www.vextral.example";
// Shown when the build carries no version.
inline constexpr const char* version_fallback = "1.0.0.0";
// Where the per-user data lives: <data location>/<organisation>/<application>/.
inline constexpr const char* organisation_name = "Vextral";
inline constexpr const char* application_name = "Flarepat";

#ifdef FLAREPAT_VERSION
inline constexpr const char* product_version = FLAREPAT_VERSION;
#else
inline constexpr const char* product_version = "";
#endif
