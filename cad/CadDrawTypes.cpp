/*
 * Holds the drawing's elements and their list, which gives each element its ID, tracks deletions
 * for undo, and removes duplicates. Each element keeps coordinates 1 to 6, an optional text kept
 * on the heap only when it is not empty, and a pointer back to its list. The list stores elements
 * by value in a vector. It hands out IDs in increasing order, so lookup by ID can use a binary
 * search until an insert in the middle breaks that order. Deletion first only marks and stamps an
 * element, so the latest stamp can be undone; ClearDeleted then removes marked elements for good.
 */
#include "CadDrawTypes.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <unordered_map>

// Codes index the text table from GEOMETRY_ERROR_FIRST. A code outside the range gives an empty
// view rather than an error.
std::string_view geometry_error_text(int Code) {
    if (Code < GEOMETRY_ERROR_FIRST || Code > GEOMETRY_ERROR_LAST) return {};
    return geometry_error_texts[static_cast<std::size_t>(Code - GEOMETRY_ERROR_FIRST)];
}

// ---------------------------------------------------------------------------------------------
// TElement

TElement::TElement(const TElement& Other)
    : FElements(Other.FElements), Fetype(Other.Fetype), FLineColor(Other.FLineColor),
      FFillColor(Other.FFillColor), Flinetype(Other.Flinetype), Fview(Other.Fview),
      Flayer(Other.Flayer), Fhighlight(Other.Fhighlight), Fdeleted(Other.Fdeleted),
      FChecked(Other.FChecked), Fdeletenumber(Other.Fdeletenumber), FTag(Other.FTag),
      FCoords(Other.FCoords),
      FText(Other.FText ? std::make_unique<std::string>(*Other.FText) : nullptr), FID(Other.FID) {}

// Reuses the copy constructor, which gives the copy its own text string, and then moves that copy
// in. Self-assignment is skipped.
TElement& TElement::operator=(const TElement& Other) {
    if (this != &Other) {
        TElement Copy(Other);
        *this = std::move(Copy);
    }
    return *this;
}

// Indices outside 1 to 6 read as 0 and are ignored on write, so bad indices never throw.
double TElement::GetCoord(int Index) const {
    if (Index < 1 || Index > 6) return 0.0;
    return FCoords[Index];
}

void TElement::SetCoord(int Index, double Value) {
    if (Index < 1 || Index > 6) return;
    FCoords[Index] = Value;
}

// The static empty string lets an element without text still return a reference.
const std::string& TElement::text() const {
    static const std::string Empty;
    return FText ? *FText : Empty;
}

// Empty text frees the string, so a null FText always stands for empty text and costs no heap
// space.
void TElement::SetText(std::string_view Value) {
    if (Value.empty()) {
        FText.reset();
    } else if (FText) {
        FText->assign(Value);
    } else {
        FText = std::make_unique<std::string>(Value);
    }
}

// Copies drawing properties, flags and coordinates. The target keeps its own list pointer, ID,
// checked flag and text, so a slot given another element's values keeps its identity.
void TElement::Assign(const TElement& Source) {
    if (this == &Source) return;
    Fetype = Source.Fetype;
    FLineColor = Source.FLineColor;
    FFillColor = Source.FFillColor;
    Flinetype = Source.Flinetype;
    Fview = Source.Fview;
    Flayer = Source.Flayer;
    Fhighlight = Source.Fhighlight;
    Fdeleted = Source.Fdeleted;
    Fdeletenumber = Source.Fdeletenumber;
    FTag = Source.FTag;
    FCoords = Source.FCoords;
}

// Deleted elements, elements outside a list, and lists without an owner draw nothing. Otherwise
// the owner draws the element.
void TElement::Draw() const {
    if (Fdeleted || FElements == nullptr) return;
    TElementsOwner* Owner = FElements->GetCaddraw();
    if (Owner == nullptr) return;
    Owner->DrawSingleElement(*this);
}

// ---------------------------------------------------------------------------------------------
// TElements

void TElements::Reserve(int Capacity) {
    // A capacity of zero or less is ignored.
    if (Capacity > 0) FItems.reserve(static_cast<std::size_t>(Capacity));
}

// Each element added through here gets the list's next ID. IDs therefore rise in order of
// creation, and Clear does not reuse them, since FNextID is never reset.
TElement& TElements::Adopt(std::vector<TElement>::iterator Position) {
    Position->FElements = this;
    Position->FID = FNextID++;
    return *Position;
}

TElement& TElements::Add() {
    FItems.emplace_back();
    return Adopt(std::prev(FItems.end()));
}

TElement& TElements::Insert(int Index) {
    // An index equal to Count appends.
    if (Index < 0 || Index > Count()) throw std::out_of_range("TElements::Insert: list index");
    // Putting a new, higher ID ahead of older ones breaks ascending order, and FindItemID then
    // falls back to a linear search.
    if (Index < Count()) FIDsAscending = false;
    return Adopt(FItems.emplace(FItems.begin() + Index));
}

TElement* TElements::FindItemID(std::int64_t ID) {
    std::vector<TElement>::iterator Found;
    if (FIDsAscending) {
        // With IDs ascending, this is a binary search. For example, with IDs 1, 2, 5, a search for
        // 4 lands on 5, which does not match, so the result is null.
        Found = std::lower_bound(FItems.begin(), FItems.end(), ID,
                                 [](const TElement& E, std::int64_t Id) { return E.FID < Id; });
        if (Found != FItems.end() && Found->FID != ID) Found = FItems.end();
    } else {
        Found = std::find_if(FItems.begin(), FItems.end(),
                             [ID](const TElement& E) { return E.FID == ID; });
    }
    if (Found == FItems.end()) return nullptr;
    // Refreshes the back-pointer, since the copy constructor carries over the source list's
    // pointer.
    Found->FElements = this;
    return &*Found;
}

TElement& TElements::GetElement(int Index) {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("TElements: list index");
    return FItems[static_cast<std::size_t>(Index)];
}

const TElement& TElements::GetElement(int Index) const {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("TElements: list index");
    return FItems[static_cast<std::size_t>(Index)];
}

// Uses Assign, so the slot keeps its ID and list.
void TElements::SetElement(int Index, const TElement& Value) {
    GetElement(Index).Assign(Value);
}

// Erasing keeps the order, so IDs that were ascending stay ascending.
void TElements::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("TElements::Delete: list index");
    FItems.erase(FItems.begin() + Index);
}

void TElements::Clear() {
    FItems.clear();
    FHighestDeleteNumber = 0;
    FIDsAscending = true;
}

// Each mark takes the next stamp, so a higher stamp means a later deletion. Deleting a and then b
// stamps them 1 and 2.
void TElements::MarkDeleted(int Index) {
    TElement& E = GetElement(Index);
    E.Fdeleted = true;
    E.Fdeletenumber = ++FHighestDeleteNumber;
}

// Brings back the deleted element with the highest stamp. With stamps 1 and 2 deleted, element 2
// returns and the counter drops to 1, so the next deletion is stamped 2 again.
void TElements::UndeleteLast() {
    if (FHighestDeleteNumber <= 0) return;
    TElement* Latest = nullptr;
    for (TElement& E : FItems) {
        if (E.Fdeleted && E.Fdeletenumber > 0 &&
            (Latest == nullptr || E.Fdeletenumber > Latest->Fdeletenumber)) {
            Latest = &E;
        }
    }
    if (Latest == nullptr) {
        // Every stamped element was removed or brought back by other means.
        FHighestDeleteNumber = 0;
        return;
    }
    // Stamps of the elements still deleted are all below this one, so the next deletion
    // keeps the order.
    FHighestDeleteNumber = Latest->Fdeletenumber - 1;
    Latest->Fdeleted = false;
    Latest->Fdeletenumber = 0;
}

// The counter is left as it is. A later UndeleteLast finds no stamped element and resets it to 0.
void TElements::ClearDeleted() {
    std::erase_if(FItems, [](const TElement& E) { return E.Fdeleted; });
}

void TElements::Draw() const {
    for (const TElement& E : FItems)
        E.Draw();
}

// Items are re-added through Add, so the copies get fresh ascending IDs from this list rather than
// the source's IDs.
void TElements::Assign(const TElements& Source) {
    if (this == &Source) return;
    FCadDraw = Source.FCadDraw;
    FChanged = Source.FChanged;
    FTag = Source.FTag;
    FItems.clear();
    FItems.reserve(Source.FItems.size());
    FIDsAscending = true;
    // The copies keep their deletion stamps; the counter must cover them so that later
    // deletions are stamped above them.
    FHighestDeleteNumber = 0;
    for (const TElement& S : Source.FItems) {
        Add().Assign(S);
        FHighestDeleteNumber = std::max(FHighestDeleteNumber, S.Fdeletenumber);
    }
}

// ---------------------------------------------------------------------------------------------
// Duplicate removal. An element goes when it duplicates any earlier element that stays; a
// grid over the first coordinate keeps this close to linear on large drawings.

namespace {

// Absolute tolerance, the same for every coordinate.
bool same(double A, double B) {
    return std::fabs(A - B) <= 0.0005;
}

bool same3(const coordsx& A, int FromA, const coordsx& B, int FromB) {
    return same(A[FromA], B[FromB]) && same(A[FromA + 1], B[FromB + 1]) &&
           same(A[FromA + 2], B[FromB + 2]);
}

// The earlier element's type decides the rule, and the grid only ever pairs elements of one type.
// Type 1 compares coordinates 1 to 3, type 2 matches both ends in either direction, and type 3
// matches both triples in order only.
bool is_duplicate(const TElement& Earlier, const TElement& Later) {
    const coordsx& A = Earlier.Coords();
    const coordsx& B = Later.Coords();
    switch (Earlier.Etype()) {
    case 1:
        return same3(A, 1, B, 1);
    case 2:
        return (same3(A, 1, B, 1) && same3(A, 4, B, 4)) || (same3(A, 1, B, 4) && same3(A, 4, B, 1));
    case 3:
        return same3(A, 1, B, 1) && same3(A, 4, B, 4);
    default:
        return false;
    }
}

// Values within 0.0005 of each other fall into the same or neighbouring cells of 0.001.
std::int64_t grid_cell(double V) {
    // The clamp keeps V / 0.001 within int64: 1e15 / 0.001 is 1e18. For example, 12.3456 falls in
    // cell 12345.
    const double Limit = 1e15; // beyond this, "same" values are equal doubles anyway
    return static_cast<std::int64_t>(std::floor(std::clamp(V, -Limit, Limit) / 0.001));
}

// Type and layer are part of the key, so only elements of the same type on the same layer are
// compared. AllLayers files everything under layer 0.
struct TCellKey {
    std::int32_t Etype;
    std::int32_t Layer;
    std::int64_t Cell;
    bool operator==(const TCellKey&) const = default;
};

struct TCellKeyHash {
    std::size_t operator()(const TCellKey& K) const noexcept {
        std::uint64_t H = static_cast<std::uint64_t>(K.Cell) * 0x9E3779B97F4A7C15ull;
        H ^= (static_cast<std::uint64_t>(static_cast<std::uint32_t>(K.Etype)) << 32) ^
             static_cast<std::uint32_t>(K.Layer);
        H ^= H >> 29;
        return static_cast<std::size_t>(H * 0xBF58476D1CE4E5B9ull);
    }
};

} // namespace

// Returns the count removed; the first of each group of duplicates stays.
int TElements::DeleteDuplicates(bool AllLayers) {
    std::unordered_map<TCellKey, std::vector<std::size_t>, TCellKeyHash> Grid;
    std::vector<bool> Remove(FItems.size(), false);
    int Removed = 0;

    for (std::size_t k = 0; k < FItems.size(); ++k) {
        const TElement& E = FItems[k];
        const int Type = E.Etype();
        // Only points, lines and arcs can be duplicates; a non-finite first coordinate is
        // never "same" as anything.
        if ((Type != 1 && Type != 2 && Type != 3) || !std::isfinite(E.GetCoord(1))) continue;
        const std::int32_t Layer = AllLayers ? 0 : E.Layer();
        const std::int64_t Cell = grid_cell(E.GetCoord(1));

        bool Duplicate = false;
        // Values within 0.0005 can straddle a cell border: 0.9998 falls in cell 999 and 1.0002 in
        // cell 1000, so the neighbouring cells are searched too.
        for (std::int64_t c = Cell - 1; c <= Cell + 1 && !Duplicate; ++c) {
            auto Found = Grid.find(TCellKey{Type, Layer, c});
            if (Found == Grid.end()) continue;
            for (std::size_t i : Found->second) {
                if (is_duplicate(FItems[i], E)) {
                    Duplicate = true;
                    break;
                }
            }
        }
        if (Duplicate) {
            Remove[k] = true;
            ++Removed;
            continue;
        }
        // Only kept elements are filed, so a later copy is compared against the element that
        // stays.
        Grid[TCellKey{Type, Layer, Cell}].push_back(k);
        // A later line may match this one reversed: file it under its other end too.
        if (Type == 2 && std::isfinite(E.GetCoord(4))) {
            const std::int64_t OtherCell = grid_cell(E.GetCoord(4));
            // A line whose ends fall in one cell is filed once, so it is not compared twice.
            if (OtherCell != Cell) Grid[TCellKey{Type, Layer, OtherCell}].push_back(k);
        }
    }

    // Compacts in place, keeping the order, so IDs that were ascending stay ascending.
    if (Removed > 0) {
        std::size_t Kept = 0;
        for (std::size_t k = 0; k < FItems.size(); ++k) {
            if (Remove[k]) continue;
            if (Kept != k) FItems[Kept] = std::move(FItems[k]);
            ++Kept;
        }
        FItems.resize(Kept);
    }
    return Removed;
}

// ---------------------------------------------------------------------------------------------
// TElementChain

void TElementChain::Assign(const TElementChain& Source) {
    // Copies the list first, then the chain's start and end points.
    if (this == &Source) return;
    TElements::Assign(Source);
    FStartPoint = Source.FStartPoint;
    FEndPoint = Source.FEndPoint;
}

// A drawing may hold a million elements: keep each one small.
static_assert(sizeof(TElement) <= 160, "TElement grew beyond its budget");
