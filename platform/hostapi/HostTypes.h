// Basic types of the host's C interface: error codes, the one-byte boolean, opaque handles and
// four-character codes.
#pragma once

#include <cstdint>

// Host error code: 0 is success, anything else a failure.
typedef int32_t HostErr;
// Host boolean: 0 false, anything else true.
typedef uint8_t bool8;

// Four-character code, first character most significant ("SUFE" = 0x53554645).
constexpr uint32_t fourCharCode(const char (&code)[5])
{
  return (uint32_t(uint8_t(code[0])) << 24) | (uint32_t(uint8_t(code[1])) << 16) |
         (uint32_t(uint8_t(code[2])) << 8) | uint32_t(uint8_t(code[3]));
}

inline constexpr HostErr kHostNoErr = 0;
// A position of a suite table that the host does not implement.
inline constexpr HostErr kHostErrNotImplemented = HostErr(fourCharCode("NIMP"));
// A null or dead handle or a bad argument.
inline constexpr HostErr kHostErrBadParameter = HostErr(fourCharCode("PARM"));
// A missing name, key, index or resource.
inline constexpr HostErr kHostErrNotFound = HostErr(fourCharCode("NFND"));

// Opaque host handles: one distinct pointer type per kind, never dereferenced by the plug-in.
#define QOR_HOST_HANDLE(Name)                                                                                \
  struct Name##Opaque;                                                                                       \
  typedef Name##Opaque* Name

QOR_HOST_HANDLE(PluginRef);
QOR_HOST_HANDLE(AccessRef);
QOR_HOST_HANDLE(AppContext);
QOR_HOST_HANDLE(PlatformWindow);
QOR_HOST_HANDLE(DocumentHandle);
QOR_HOST_HANDLE(DocViewHandle);
QOR_HOST_HANDLE(LayerHandle);
QOR_HOST_HANDLE(ArtHandle);
QOR_HOST_HANDLE(ArtStyleHandle);
QOR_HOST_HANDLE(StyleParser);
QOR_HOST_HANDLE(StylePaintField);
QOR_HOST_HANDLE(StyleEffect);
QOR_HOST_HANDLE(StyleBlendField);
QOR_HOST_HANDLE(DictHandle);
QOR_HOST_HANDLE(DictKey);
QOR_HOST_HANDLE(DictIterator);
QOR_HOST_HANDLE(ArrayHandle);
QOR_HOST_HANDLE(EntryHandle);
QOR_HOST_HANDLE(UIDHandle);
QOR_HOST_HANDLE(UIDRefHandle);
QOR_HOST_HANDLE(GradientHandle);
QOR_HOST_HANDLE(PatternHandle);
QOR_HOST_HANDLE(SymbolHandle);
QOR_HOST_HANDLE(CustomColorHandle);
QOR_HOST_HANDLE(NotifierHandle);
QOR_HOST_HANDLE(TimerHandle);
QOR_HOST_HANDLE(MenuItemHandle);
QOR_HOST_HANDLE(MenuGroupHandle);
QOR_HOST_HANDLE(ToolHandle);
QOR_HOST_HANDLE(AnnotatorHandle);
QOR_HOST_HANDLE(AnnotatorDrawer);
QOR_HOST_HANDLE(DrawingPort);
QOR_HOST_HANDLE(FileFormatHandle);
QOR_HOST_HANDLE(PluginGroupHandle);
QOR_HOST_HANDLE(FilePathHandle);
QOR_HOST_HANDLE(DataFilter);
QOR_HOST_HANDLE(PanelRef);
QOR_HOST_HANDLE(FlyoutMenuRef);
// The host's font key.
struct __AIFontKey;
typedef __AIFontKey* FontKey;
QOR_HOST_HANDLE(TypefaceKey);
QOR_HOST_HANDLE(ArtboardListRef);
QOR_HOST_HANDLE(ArtboardPropsRef);
// A host Unicode string object; null stands for the empty string.
QOR_HOST_HANDLE(HostString);

// Text-engine references: ATE::_ followed by the name of the wrapper class without its leading I.
#define QOR_ATE_REF(Name)                                                                                    \
  namespace ATE {                                                                                            \
  struct _##Name;                                                                                            \
  }                                                                                                          \
  typedef ATE::_##Name* Ate##Name##Ref

QOR_ATE_REF(ApplicationPaint);
QOR_ATE_REF(ArrayReal);
QOR_ATE_REF(CharFeatures);
QOR_ATE_REF(CharInspector);
QOR_ATE_REF(CharStyle);
QOR_ATE_REF(CharStylesIterator);
QOR_ATE_REF(CharStyles);
QOR_ATE_REF(Font);
// Glyph runs and text lines: the registries keep a map for each, and nothing makes one.
QOR_ATE_REF(GlyphRun);
QOR_ATE_REF(ParaFeatures);
QOR_ATE_REF(ParaInspector);
QOR_ATE_REF(ParaStyle);
QOR_ATE_REF(ParaStylesIterator);
QOR_ATE_REF(ParaStyles);
QOR_ATE_REF(Paragraph);
QOR_ATE_REF(ParagraphsIterator);
QOR_ATE_REF(Stories);
QOR_ATE_REF(Story);
QOR_ATE_REF(TabStop);
QOR_ATE_REF(TabStopsIterator);
QOR_ATE_REF(TabStops);
QOR_ATE_REF(TextLine);
QOR_ATE_REF(TextFrame);
QOR_ATE_REF(TextFramesIterator);
QOR_ATE_REF(TextRange);
QOR_ATE_REF(TextRanges);
QOR_ATE_REF(TextRunsIterator);
QOR_ATE_REF(WordsIterator);

#undef QOR_ATE_REF
#undef QOR_HOST_HANDLE

extern "C" {
// Type of a suite-table position that nothing calls.
typedef HostErr (*HostStubProc)(void);
}
