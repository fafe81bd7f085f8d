// Value types of the drawing component and its element model: points, lines, arcs, views,
// pick filters, the view events, the element record and the element lists.
#pragma once

#include "ChunkedArray.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class TCadDraw;
class TSettings;
class TElement;
class TElements;

// ---------------------------------------------------------------------------------------------
// Colours: alpha in the top byte, then red, green, blue (0xFFFF0000 is opaque red).

using TAlphaColor = std::uint32_t;

namespace TAlphaColors {
inline constexpr TAlphaColor Black = 0xFF000000;
inline constexpr TAlphaColor White = 0xFFFFFFFF;
inline constexpr TAlphaColor Red = 0xFFFF0000;
inline constexpr TAlphaColor Lime = 0xFF00FF00;
inline constexpr TAlphaColor Blue = 0xFF0000FF;
inline constexpr TAlphaColor Yellow = 0xFFFFFF00;
inline constexpr TAlphaColor Fuchsia = 0xFFFF00FF;
inline constexpr TAlphaColor Aqua = 0xFF00FFFF;
inline constexpr TAlphaColor LimeGreen = 0xFF32CD32;
// Highlight 7 draws with this value: alpha 0, so nothing shows.
inline constexpr TAlphaColor Invisible99 = 0x00000063;
} // namespace TAlphaColors

// ---------------------------------------------------------------------------------------------
// Small value records. Reals are doubles in drawing units; angles are degrees.

struct TDPoint {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    friend bool operator==(const TDPoint&, const TDPoint&) = default;
};

struct TDLine {
    TDPoint Point1;
    TDPoint Point2;
    friend bool operator==(const TDLine&, const TDLine&) = default;
};

// Counter-clockwise from sa to ea in the arc's plane; sa == ea or 0..360 is a full circle.
struct TDArc {
    TDPoint Center;
    double r = 0.0;
    double sa = 0.0;
    double ea = 0.0;
    friend bool operator==(const TDArc&, const TDArc&) = default;
};

using TDPointList = std::vector<TDPoint>;

// A 2-D point in pixels (zoom rectangle corners).
struct TPointF {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const TPointF&, const TPointF&) = default;
};

// The six coordinates of an element, numbered 1 to 6 like everywhere else in the drawing code.
// operator[] does not check its index; TElement::GetCoord/SetCoord do.
struct coordsx {
    std::array<double, 6> c{};
    double& operator[](int Index) { return c[static_cast<std::size_t>(Index - 1)]; }
    double operator[](int Index) const { return c[static_cast<std::size_t>(Index - 1)]; }
    friend bool operator==(const coordsx&, const coordsx&) = default;
};

enum class TDView : int { vTOP = 0, vFRONT = 1, vSIDE = 2, vISO = 3 };

enum class TDFilter : int {
    fAll = 0,
    fPoints = 1,
    fLines = 2,
    fArcs = 3,
    fPointLine = 4,
    fPointArc = 5,
    fLineArc = 6
};

// ---------------------------------------------------------------------------------------------
// View events; the sender comes first.

using TOnPickEvent = std::function<void(TCadDraw* Sender, int ElementNumber, TDPoint NearEnd,
                                        TDPoint FarEnd, TDPoint Mid, TDPoint Closest)>;
using TOnZoomEvent =
    std::function<void(TCadDraw* Sender, double Size, double CenterX, double CenterY)>;
using TOnChangeViewEvent = std::function<void(TCadDraw* Sender, TDView NewView)>;

// ---------------------------------------------------------------------------------------------
// Geometry error texts, indexed by the result codes 902 to 908 of the geometry functions.

inline constexpr int GEOMETRY_ERROR_FIRST = 902;
inline constexpr int GEOMETRY_ERROR_LAST = 908;
inline constexpr std::array<std::string_view, 7> geometry_error_texts{
    "PARALLEL LINES",         "UNDEFINED LINE",
    "ARC DOES NOT INTERSECT", "RADIUS DOES NOT INTERSECT",
    "CONCENTRIC CIRCLES",     "CAN'T ALLOCATE MEMORY",
    "3 POINTS ON SAME LINE"};

// The text for a code from 902 to 908; empty for any other code.
std::string_view geometry_error_text(int Code);

// ---------------------------------------------------------------------------------------------
// What an element list needs from the view that owns it. The model knows nothing of the view;
// TCadDraw implements this.

class TElementsOwner {
  public:
    virtual ~TElementsOwner() = default;
    // The owner's settings: the element factory widens their extents.
    virtual TSettings& CadSettings() = 0;
    // Draws one element alone, inside its own begin and end of the scene: a text in LineColor,
    // an ellipse at x = c1 - c4 / 2, highlight colours applied. Deleted elements are never
    // passed here.
    virtual void DrawSingleElement(const TElement& E) = 0;
    // Full redraw of the owner's drawing.
    virtual void Redraw() = 0;

  protected:
    TElementsOwner() = default;
    TElementsOwner(const TElementsOwner&) = default;
    TElementsOwner& operator=(const TElementsOwner&) = default;
};

// ---------------------------------------------------------------------------------------------
// One drawing element. Etype codes and the meaning of c1..c6:
//   0 placeholder (IGES reading only)      1 point x y z          2 line x1 y1 z1 x2 y2 z2
//   3 arc cx cy cz r sa ea (full circle 0..360)                    4 circle cx cy cz r
//   5 text x y width height (text)         6 arrow x y z value    7 leader x1 y1 x2 y2
//   9 witness line x1 y1 z1 x2 y2 z2      10 image x y width height (FillColor = image ref)
//  12 ellipse x y - xoffset width height  13 rectangle cx cy - width height
//  15 candle x top bottom wicktop wickbottom (Highlight = bar width)
// Highlight: 0 normal, 1/8 yellow, 2 group member, 3 background colour, 5 fresh copy, 7 hidden.
//
// Elements live by value inside a TElements list, and a drawing may hold a million of them:
// an element keeps its coordinates, colour and the usual small values of its kind, view, line
// type, layer and highlight in place (72 bytes in all). The text, the tag, the fill colour, the
// deletion stamp and any value too large for its place go to a record of their own, which
// lines and arcs as the factory makes them never need.

class TElement {
  public:
    TElement() = default;
    // Records the owning list; does not insert the element anywhere.
    explicit TElement(TElements* Elements) : FElements(Elements) {}
    TElement(const TElement& Other);
    TElement& operator=(const TElement& Other);
    TElement(TElement&& Other) noexcept;
    TElement& operator=(TElement&& Other) noexcept;
    ~TElement() { DropExtra(); }

    int Etype() const {
        return Fetype != WideEtype ? static_cast<int>(Fetype) : FSlot.Extra->Etype;
    }
    void SetEtype(int Value);
    TAlphaColor LineColor() const { return FLineColor; }
    void SetLineColor(TAlphaColor Value) { FLineColor = Value; }
    TAlphaColor FillColor() const { return FHasExtra ? FSlot.Extra->FillColor : 0; }
    void SetFillColor(TAlphaColor Value);
    int linetype() const {
        return Flinetype != WideLinetype ? static_cast<int>(Flinetype) : FSlot.Extra->Linetype;
    }
    void SetLinetype(int Value);
    int view() const { return Fview != WideView ? static_cast<int>(Fview) : FSlot.Extra->View; }
    void SetView(int Value);
    int Layer() const {
        return Flayer != WideLayer ? static_cast<int>(Flayer) : FSlot.Extra->Layer;
    }
    void SetLayer(int Value);
    std::uint8_t Highlight() const { return static_cast<std::uint8_t>(Fhighlight); }
    void SetHighlight(std::uint8_t Value) { Fhighlight = Value; }
    bool Deleted() const { return Fdeleted; }
    // Plain flag write; use TElements::MarkDeleted to delete so that UndeleteLast can undo it.
    void SetDeleted(bool Value) { Fdeleted = Value; }
    // Deletion stamp given by TElements::MarkDeleted; 0 when never stamped.
    int DeleteNumber() const { return FHasExtra ? FSlot.Extra->DeleteNumber : 0; }
    std::intptr_t Tag() const { return FHasExtra ? FSlot.Extra->Tag : 0; }
    void SetTag(std::intptr_t Value);

    // Coordinate 1 to 6; any other index reads 0.
    double GetCoord(int Index) const { return Index < 1 || Index > 6 ? 0.0 : FCoords[Index]; }
    // Stores coordinate 1 to 6; any other index is ignored.
    void SetCoord(int Index, double Value);
    double Coord(int Index) const { return GetCoord(Index); }
    const coordsx& Coords() const { return FCoords; }

    const std::string& text() const;
    void SetText(std::string_view Value);

    // Identity within the owning list, given by Add/Insert (see TElements::FindItemID); -1 for
    // an element no list has taken. A copy gets none and no owner; assigning one element to
    // another keeps the target's identity and owner.
    std::int64_t ID() const { return FHasExtra ? FSlot.Extra->ID : FSlot.ID; }

    // Copies every attribute and the coordinates; not the text, FChecked, the owner or the ID.
    void Assign(const TElement& Source);

    // Draws this element alone through the owning view. A deleted element, or one without an
    // owning list or view, draws nothing.
    void Draw() const;

    // The list that owns this element (may be null).
    TElements* FElements = nullptr;

  private:
    friend class TElements;

    // What few elements carry, and the full value of a field whose place holds its Wide code.
    struct TExtra {
        std::int64_t ID = -1;
        std::intptr_t Tag = 0;
        std::string Text;
        TAlphaColor FillColor = 0;
        std::int32_t DeleteNumber = 0;
        std::int32_t Etype = 0;
        std::int32_t Linetype = 0;
        std::int32_t View = 0;
        std::int32_t Layer = 0;
    };
    static constexpr std::uint32_t WideEtype = 31;
    static constexpr std::uint32_t WideView = 7;
    static constexpr std::uint32_t WideLinetype = 31;
    static constexpr std::uint32_t WideLayer = 255;

    TExtra& Extra();
    void DropExtra() noexcept;
    void SetID(std::int64_t Value);
    void SetDeleteNumber(std::int32_t Value);
    void PutEtype(int Value);
    void PutLinetype(int Value);
    void PutView(int Value);
    // Copies everything of Source that Assign copies.
    void AssignFields(const TElement& Source);

    coordsx FCoords;
    // The identity while the element has no extra record; then the record, which holds it.
    union {
        std::int64_t ID;
        TExtra* Extra;
    } FSlot{-1};
    TAlphaColor FLineColor = 0;
    std::uint32_t Fetype : 5 = 0;
    std::uint32_t Fview : 3 = 0;
    std::uint32_t Flinetype : 5 = 0;
    std::uint32_t Flayer : 8 = 0;
    std::uint32_t Fhighlight : 8 = 0;
    std::uint32_t Fdeleted : 1 = 0;
    std::uint32_t FChecked : 1 = 0; // reserved for the host; never read here
    std::uint32_t FHasExtra : 1 = 0;
};

// ---------------------------------------------------------------------------------------------
// The ordered element list of a drawing. Element numbers are indices from 0.
//
// Elements are stored by value in chunks of 1024: a reference or pointer to an element (from
// Add, Insert, GetElement, operator[] or FindItemID) is invalidated by any later Add, Insert,
// Delete, ClearDeleted, DeleteDuplicates, Clear or Assign on the same list. Keep indices.
//
// The list is neither copyable nor movable: its elements point back at it. Use Assign to copy.

class TElements {
  public:
    explicit TElements(TElementsOwner* CadDraw = nullptr) : FCadDraw(CadDraw) {}
    TElements(const TElements&) = delete;
    TElements& operator=(const TElements&) = delete;
    ~TElements() = default;

    TElementsOwner* GetCaddraw() const { return FCadDraw; }

    int Count() const { return static_cast<int>(FItems.size()); }
    void Reserve(int Capacity);

    // Appends a default element (all fields zero, text empty) and returns it.
    TElement& Add();
    // The same at position Index, 0 to Count; throws std::out_of_range otherwise.
    TElement& Insert(int Index);
    // The element with that identity, or null.
    TElement* FindItemID(std::int64_t ID);

    // Throw std::out_of_range for an index outside 0..Count-1.
    TElement& GetElement(int Index);
    const TElement& GetElement(int Index) const;
    TElement& operator[](int Index) { return GetElement(Index); }
    const TElement& operator[](int Index) const { return GetElement(Index); }
    // Assigns Value into the existing element (TElement::Assign rules).
    void SetElement(int Index, const TElement& Value);
    // Removes the element at Index; later indices move down by one.
    void Delete(int Index);
    // Removes every element.
    void Clear();
    // Moves every element of Source to the end of this list, where each gets a new identity;
    // Source is left empty. Into an empty list no element is copied.
    void TakeAll(TElements& Source);

    using iterator = TChunkedArray<TElement>::iterator;
    using const_iterator = TChunkedArray<TElement>::const_iterator;
    iterator begin() { return FItems.begin(); }
    iterator end() { return FItems.end(); }
    const_iterator begin() const { return FItems.begin(); }
    const_iterator end() const { return FItems.end(); }
    // The index of E in this list, or -1 when E is not one of its elements.
    int IndexOf(const TElement& E) const { return static_cast<int>(FItems.index_of(&E)); }

    // Marks the element deleted and stamps it with the next deletion number, so that
    // UndeleteLast can bring it back. Throws std::out_of_range like GetElement.
    void MarkDeleted(int Index);
    // Brings back the still-deleted element with the highest stamp; nothing on a fresh list.
    void UndeleteLast();
    int HighestDeleteNumber() const { return FHighestDeleteNumber; }
    // Removes every element whose Deleted is set.
    void ClearDeleted();
    // Removes later duplicates of points, lines (either direction) and arcs; coordinates within
    // 0.0005 are the same. Without AllLayers only elements on the same layer compare. Returns
    // the number of elements removed.
    int DeleteDuplicates(bool AllLayers);

    // Draws every element in index order (TElement::Draw).
    void Draw() const;

    // Change tracking for an index kept over the list (the view's spatial index). Layout()
    // changes whenever elements take other indices or leave the list. After WatchBelow(n),
    // elements below n that change their kind, coordinates, line type or view are recorded in
    // Touched() (possibly more than once) until ClearTouched; so many that recording them would
    // cost more than a rebuild change Layout() instead.
    std::uint64_t Layout() const { return FLayout; }
    void WatchBelow(int Index);
    const std::vector<int>& Touched() const { return FTouched; }
    void ClearTouched() { FTouched.clear(); }
    // Called by an element of this list whose geometry changed.
    void Touch(const TElement& E) {
        if (FWatched != 0) TouchWatched(E);
    }

    // Copies Changed and Tag, and the owner when this list has none; then replaces the elements
    // by copies of Source's (TElement::Assign: texts are not copied).
    void Assign(const TElements& Source);

    bool Changed() const { return FChanged; }
    void SetChanged(bool Value) { FChanged = Value; }
    std::intptr_t Tag() const { return FTag; }
    void SetTag(std::intptr_t Value) { FTag = Value; }

    // Group operations on the non-deleted elements with Highlight 2. Defined with the element
    // editing operations of the geometry library.
    void AddToGroup(int Index);
    void ClearGroup();
    void DeleteGroup();
    void RotateGroup(double angle, double CenterX, double CenterY, int NumberOfTimes, bool leave);
    // Does nothing on the list; the view moves its group.
    void ShiftGroup(double x, double Y, double Z, int NumberOfTimes, bool leave);

  private:
    TElement& Adopt(TElement& E);
    void TouchWatched(const TElement& E);

    TElementsOwner* FCadDraw = nullptr;
    bool FChanged = false;
    std::intptr_t FTag = 0;
    std::int32_t FHighestDeleteNumber = 0;
    TChunkedArray<TElement> FItems;
    std::int64_t FNextID = 0;
    bool FIDsAscending = true; // true while no Insert broke the creation order
    std::uint64_t FLayout = 0;
    int FWatched = 0;
    std::vector<int> FTouched;
    void Renumbered();
};

// Inline, because readers and the factory set a million coordinates at a time.
inline void TElement::SetCoord(int Index, double Value) {
    if (Index < 1 || Index > 6) return;
    FCoords[Index] = Value;
    if (FElements) FElements->Touch(*this);
}

// ---------------------------------------------------------------------------------------------
// A chain of connected elements (copies, Tag = index of the original) with its two end points.

class TElementChain : public TElements {
  public:
    explicit TElementChain(TElementsOwner* CadDraw = nullptr) : TElements(CadDraw) {}

    TDPoint ChainStartPoint() const { return FStartPoint; }
    void SetChainStartPoint(const TDPoint& Value) { FStartPoint = Value; }
    TDPoint ChainEndPoint() const { return FEndPoint; }
    void SetChainEndPoint(const TDPoint& Value) { FEndPoint = Value; }

    // As TElements::Assign, and the two chain end points.
    void Assign(const TElementChain& Source);
    // A chain takes only another chain.
    void Assign(const TElements& Source) = delete;

  private:
    TDPoint FStartPoint;
    TDPoint FEndPoint;
};
