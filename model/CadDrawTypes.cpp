#include "CadDrawTypes.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <stdexcept>

std::string_view geometry_error_text(int Code) {
    if (Code < GEOMETRY_ERROR_FIRST || Code > GEOMETRY_ERROR_LAST) return {};
    return geometry_error_texts[static_cast<std::size_t>(Code - GEOMETRY_ERROR_FIRST)];
}

// ---------------------------------------------------------------------------------------------
// TElement

// A copy is a value: the identity and the owner belong to the place in a list, so a copy has
// none until a list takes it, and assigning into a listed element keeps that element's.
TElement::TElement(const TElement& Other)
    : FCoords(Other.FCoords), FLineColor(Other.FLineColor), Fetype(Other.Fetype),
      Fview(Other.Fview), Flinetype(Other.Flinetype), Flayer(Other.Flayer),
      Fhighlight(Other.Fhighlight), Fdeleted(Other.Fdeleted), FChecked(Other.FChecked) {
    if (Other.FHasExtra) {
        FSlot.Extra = new TExtra(*Other.FSlot.Extra);
        FSlot.Extra->ID = -1;
        FHasExtra = true;
    }
}

TElement& TElement::operator=(const TElement& Other) {
    if (this != &Other) {
        TElements* const Owner = FElements;
        const std::int64_t Id = ID();
        TElement Copy(Other);
        *this = std::move(Copy);
        FElements = Owner;
        SetID(Id);
    }
    return *this;
}

// A move takes everything, the owner and the identity too: the list moves its elements so.
TElement::TElement(TElement&& Other) noexcept
    : FElements(Other.FElements), FCoords(Other.FCoords), FSlot(Other.FSlot),
      FLineColor(Other.FLineColor), Fetype(Other.Fetype), Fview(Other.Fview),
      Flinetype(Other.Flinetype), Flayer(Other.Flayer), Fhighlight(Other.Fhighlight),
      Fdeleted(Other.Fdeleted), FChecked(Other.FChecked), FHasExtra(Other.FHasExtra) {
    Other.FHasExtra = false;
    Other.FSlot.ID = -1;
}

TElement& TElement::operator=(TElement&& Other) noexcept {
    if (this != &Other) {
        DropExtra();
        FElements = Other.FElements;
        FCoords = Other.FCoords;
        FSlot = Other.FSlot;
        FLineColor = Other.FLineColor;
        Fetype = Other.Fetype;
        Fview = Other.Fview;
        Flinetype = Other.Flinetype;
        Flayer = Other.Flayer;
        Fhighlight = Other.Fhighlight;
        Fdeleted = Other.Fdeleted;
        FChecked = Other.FChecked;
        FHasExtra = Other.FHasExtra;
        Other.FHasExtra = false;
        Other.FSlot.ID = -1;
    }
    return *this;
}

TElement::TExtra& TElement::Extra() {
    if (!FHasExtra) {
        const std::int64_t Id = FSlot.ID;
        FSlot.Extra = new TExtra;
        FSlot.Extra->ID = Id;
        FHasExtra = true;
    }
    return *FSlot.Extra;
}

void TElement::DropExtra() noexcept {
    if (!FHasExtra) return;
    const std::int64_t Id = FSlot.Extra->ID;
    delete FSlot.Extra;
    FHasExtra = false;
    FSlot.ID = Id;
}

void TElement::SetID(std::int64_t Value) {
    if (FHasExtra)
        FSlot.Extra->ID = Value;
    else
        FSlot.ID = Value;
}

void TElement::SetDeleteNumber(std::int32_t Value) {
    if (Value != 0 || FHasExtra) Extra().DeleteNumber = Value;
}

void TElement::SetFillColor(TAlphaColor Value) {
    if (Value != 0 || FHasExtra) Extra().FillColor = Value;
}

void TElement::SetTag(std::intptr_t Value) {
    if (Value != 0 || FHasExtra) Extra().Tag = Value;
}

// Each small field holds its value when it fits below the field's Wide code, and the Wide code
// when the value lives in the extra record.
void TElement::PutEtype(int Value) {
    if (Value >= 0 && static_cast<std::uint32_t>(Value) < WideEtype) {
        Fetype = static_cast<std::uint32_t>(Value);
    } else {
        Extra().Etype = Value;
        Fetype = WideEtype;
    }
}

void TElement::PutLinetype(int Value) {
    if (Value >= 0 && static_cast<std::uint32_t>(Value) < WideLinetype) {
        Flinetype = static_cast<std::uint32_t>(Value);
    } else {
        Extra().Linetype = Value;
        Flinetype = WideLinetype;
    }
}

void TElement::PutView(int Value) {
    if (Value >= 0 && static_cast<std::uint32_t>(Value) < WideView) {
        Fview = static_cast<std::uint32_t>(Value);
    } else {
        Extra().View = Value;
        Fview = WideView;
    }
}

void TElement::SetLayer(int Value) {
    if (Value >= 0 && static_cast<std::uint32_t>(Value) < WideLayer) {
        Flayer = static_cast<std::uint32_t>(Value);
    } else {
        Extra().Layer = Value;
        Flayer = WideLayer;
    }
}

void TElement::SetEtype(int Value) {
    PutEtype(Value);
    if (FElements) FElements->Touch(*this);
}

void TElement::SetLinetype(int Value) {
    PutLinetype(Value);
    if (FElements) FElements->Touch(*this);
}

void TElement::SetView(int Value) {
    PutView(Value);
    if (FElements) FElements->Touch(*this);
}

const std::string& TElement::text() const {
    static const std::string Empty;
    return FHasExtra ? FSlot.Extra->Text : Empty;
}

void TElement::SetText(std::string_view Value) {
    if (!Value.empty() || FHasExtra) Extra().Text.assign(Value);
}

void TElement::Assign(const TElement& Source) {
    if (this == &Source) return;
    AssignFields(Source);
    if (FElements) FElements->Touch(*this);
}

void TElement::AssignFields(const TElement& Source) {
    PutEtype(Source.Etype());
    FLineColor = Source.FLineColor;
    SetFillColor(Source.FillColor());
    PutLinetype(Source.linetype());
    PutView(Source.view());
    SetLayer(Source.Layer());
    Fhighlight = Source.Fhighlight;
    Fdeleted = Source.Fdeleted;
    SetDeleteNumber(Source.DeleteNumber());
    SetTag(Source.Tag());
    FCoords = Source.FCoords;
}

void TElement::Draw() const {
    if (Fdeleted || FElements == nullptr) return;
    TElementsOwner* Owner = FElements->GetCaddraw();
    if (Owner == nullptr) return;
    Owner->DrawSingleElement(*this);
}

// ---------------------------------------------------------------------------------------------
// TElements

void TElements::Reserve(int Capacity) {
    if (Capacity > 0) FItems.reserve(static_cast<std::size_t>(Capacity));
}

TElement& TElements::Adopt(TElement& E) {
    E.FElements = this;
    E.SetID(FNextID++);
    return E;
}

TElement& TElements::Add() {
    return Adopt(FItems.emplace_back());
}

TElement& TElements::Insert(int Index) {
    if (Index < 0 || Index > Count()) throw std::out_of_range("TElements::Insert: list index");
    if (Index < Count()) {
        FIDsAscending = false;
        Renumbered();
    }
    return Adopt(FItems.insert(static_cast<std::size_t>(Index)));
}

TElement* TElements::FindItemID(std::int64_t ID) {
    iterator Found;
    if (FIDsAscending) {
        Found = std::lower_bound(FItems.begin(), FItems.end(), ID,
                                 [](const TElement& E, std::int64_t Id) { return E.ID() < Id; });
        if (Found != FItems.end() && Found->ID() != ID) Found = FItems.end();
    } else {
        Found = std::find_if(FItems.begin(), FItems.end(),
                             [ID](const TElement& E) { return E.ID() == ID; });
    }
    if (Found == FItems.end()) return nullptr;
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

void TElements::SetElement(int Index, const TElement& Value) {
    GetElement(Index).Assign(Value);
}

void TElements::Delete(int Index) {
    if (Index < 0 || Index >= Count()) throw std::out_of_range("TElements::Delete: list index");
    FItems.erase(static_cast<std::size_t>(Index));
    Renumbered();
}

void TElements::Clear() {
    FItems.clear();
    Renumbered();
    FHighestDeleteNumber = 0;
    FIDsAscending = true;
}

void TElements::TakeAll(TElements& Source) {
    if (this == &Source) return;
    const std::size_t first = FItems.size();
    if (first == 0) {
        FItems.swap(Source.FItems);
        FIDsAscending = true;
    } else {
        FItems.reserve(first + Source.FItems.size());
        for (TElement& E : Source.FItems)
            FItems.emplace_back() = std::move(E);
    }
    Source.Clear();
    for (std::size_t i = first; i < FItems.size(); ++i) {
        Adopt(FItems[i]);
        FHighestDeleteNumber = std::max(FHighestDeleteNumber, FItems[i].DeleteNumber());
    }
}

void TElements::MarkDeleted(int Index) {
    TElement& E = GetElement(Index);
    E.Fdeleted = true;
    E.SetDeleteNumber(++FHighestDeleteNumber);
}

void TElements::UndeleteLast() {
    if (FHighestDeleteNumber <= 0) return;
    TElement* Latest = nullptr;
    for (TElement& E : FItems) {
        if (E.Fdeleted && E.DeleteNumber() > 0 &&
            (Latest == nullptr || E.DeleteNumber() > Latest->DeleteNumber())) {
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
    FHighestDeleteNumber = Latest->DeleteNumber() - 1;
    Latest->Fdeleted = false;
    Latest->SetDeleteNumber(0);
}

void TElements::ClearDeleted() {
    if (FItems.erase_if([](const TElement& E) { return E.Deleted(); }) > 0) Renumbered();
}

void TElements::Renumbered() {
    ++FLayout;
    FWatched = 0;
    FTouched.clear();
}

void TElements::WatchBelow(int Index) {
    FWatched = Index;
    FTouched.clear();
}

void TElements::TouchWatched(const TElement& E) {
    const int Index = IndexOf(E);
    if (Index < 0 || Index >= FWatched) return; // not one of the watched elements
    // Past this a rebuild is cheaper than walking the changes.
    if (FTouched.size() >= static_cast<std::size_t>(FWatched) / 4 + 4096) {
        Renumbered();
        return;
    }
    FTouched.push_back(Index);
}

void TElements::Draw() const {
    for (const TElement& E : FItems)
        E.Draw();
}

void TElements::Assign(const TElements& Source) {
    if (this == &Source) return;
    // A list that belongs to a view stays with it: taking the source's owner would make this
    // list widen and draw on another view.
    if (FCadDraw == nullptr) FCadDraw = Source.FCadDraw;
    FChanged = Source.FChanged;
    FTag = Source.FTag;
    FItems.clear();
    Renumbered();
    FItems.reserve(Source.FItems.size());
    FIDsAscending = true;
    // The copies keep their deletion stamps; the counter must cover them so that later
    // deletions are stamped above them.
    FHighestDeleteNumber = 0;
    for (const TElement& S : Source.FItems) {
        Add().Assign(S);
        FHighestDeleteNumber = std::max(FHighestDeleteNumber, S.DeleteNumber());
    }
}

// ---------------------------------------------------------------------------------------------
// Duplicate removal. An element goes when it duplicates an earlier element that stays, which is
// what walking the list and deleting each later duplicate of every element amounts to. Elements
// are filed in a grid of cells twice the tolerance wide, so each one is compared only with the
// earlier elements in its own and neighbouring cells.

namespace {

bool same(double A, double B) {
    return std::fabs(A - B) <= 0.0005;
}

bool same3(const coordsx& A, int FromA, const coordsx& B, int FromB) {
    return same(A[FromA], B[FromB]) && same(A[FromA + 1], B[FromB + 1]) &&
           same(A[FromA + 2], B[FromB + 2]);
}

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

constexpr double CELL_WIDTH = 0.001 * 2; // twice the tolerance
constexpr double CELL_LIMIT = 1e15;      // beyond this, "same" values are equal doubles

struct TAxisCells {
    std::int64_t Cell, Lo, Hi;
};

// The cell of V, and the range of cells that a value "same" as V can fall into.
TAxisCells axis_cells(double V) {
    const double U = std::clamp(V, -CELL_LIMIT, CELL_LIMIT) / CELL_WIDTH;
    const double Floor = std::floor(U);
    const auto Cell = static_cast<std::int64_t>(Floor);
    if (std::fabs(U) > 1e12) return {Cell, Cell - 1, Cell + 1}; // rounding grows: look wide
    const double Frac = U - Floor;                              // tolerance is 0.25 cell
    return {Cell, Frac < 0.35 ? Cell - 1 : Cell, Frac > 0.65 ? Cell + 1 : Cell};
}

std::uint64_t mix(std::uint64_t H, std::uint64_t V) {
    H ^= V + 0x9E3779B97F4A7C15ull + (H << 6) + (H >> 2);
    H ^= H >> 31;
    return H * 0xBF58476D1CE4E5B9ull;
}

// Hash of a cell with the element's kind and layer; collisions only cost comparisons.
std::uint64_t cell_key(int Etype, int Layer, std::int64_t X, std::int64_t Y, std::int64_t Z) {
    std::uint64_t H = mix(static_cast<std::uint32_t>(Etype), static_cast<std::uint32_t>(Layer));
    H = mix(H, static_cast<std::uint64_t>(X));
    H = mix(H, static_cast<std::uint64_t>(Y));
    return mix(H, static_cast<std::uint64_t>(Z));
}

struct TCellEntry {
    std::uint64_t Key;
    std::uint32_t Index;
};

// The element indices filed under each cell key, each cell's indices ascending: an open
// addressing table from key to cell, and the indices of all cells in one array.
class TCellIndex {
  public:
    // Entries must come in ascending index order.
    explicit TCellIndex(const std::vector<TCellEntry>& Entries) {
        std::size_t Capacity = 16;
        while (Capacity < 2 * Entries.size())
            Capacity *= 2;
        FMask = Capacity - 1;
        FKeys.resize(Capacity);
        FCells.resize(Capacity, 0);
        std::vector<std::uint32_t> CellOf(Entries.size());
        std::vector<std::uint32_t> Counts(1, 0);
        for (std::size_t e = 0; e < Entries.size(); ++e) {
            std::size_t Slot = Probe(Entries[e].Key);
            if (FCells[Slot] == 0) {
                FKeys[Slot] = Entries[e].Key;
                Counts.push_back(0);
                FCells[Slot] = static_cast<std::uint32_t>(Counts.size() - 1);
            }
            CellOf[e] = FCells[Slot];
            ++Counts[FCells[Slot]];
        }
        FStart.assign(Counts.size() + 1, 0);
        for (std::size_t c = 1; c < Counts.size(); ++c)
            FStart[c + 1] = FStart[c] + Counts[c];
        std::vector<std::uint32_t> Next(FStart.begin(), FStart.end() - 1);
        FIndices.resize(Entries.size());
        for (std::size_t e = 0; e < Entries.size(); ++e) {
            FIndices[Next[CellOf[e]]++] = Entries[e].Index;
        }
    }

    // The indices filed under Key, ascending: [First, Last).
    std::pair<const std::uint32_t*, const std::uint32_t*> Find(std::uint64_t Key) const {
        const std::uint32_t Cell = FCells[Probe(Key)];
        if (Cell == 0) return {nullptr, nullptr};
        return {FIndices.data() + FStart[Cell], FIndices.data() + FStart[Cell + 1]};
    }

  private:
    std::size_t Probe(std::uint64_t Key) const {
        std::size_t Slot = static_cast<std::size_t>(Key) & FMask;
        while (FCells[Slot] != 0 && FKeys[Slot] != Key)
            Slot = (Slot + 1) & FMask;
        return Slot;
    }

    std::size_t FMask = 0;
    std::vector<std::uint64_t> FKeys;
    std::vector<std::uint32_t> FCells; // 0 = empty slot, else cell number from 1
    std::vector<std::uint32_t> FStart; // by cell number: first position in FIndices
    std::vector<std::uint32_t> FIndices;
};

// The three coordinates that place an element in the grid: a point and a line by (the first
// end) x, y, z; an arc by its centre x, y and radius.
std::array<int, 3> grid_axes(int Etype) {
    if (Etype == 3) return {1, 2, 4};
    return {1, 2, 3};
}

bool finite_at(const TElement& E, const std::array<int, 3>& Axes, int Offset) {
    for (int a : Axes) {
        if (!std::isfinite(E.GetCoord(a + Offset))) return false;
    }
    return true;
}

} // namespace

int TElements::DeleteDuplicates(bool AllLayers) {
    const std::size_t N = FItems.size();
    auto layer_of = [AllLayers](const TElement& E) { return AllLayers ? 0 : E.Layer(); };
    auto key_at = [&](const TElement& E, int Offset) {
        const std::array<int, 3> Axes = grid_axes(E.Etype());
        return cell_key(E.Etype(), layer_of(E), axis_cells(E.GetCoord(Axes[0] + Offset)).Cell,
                        axis_cells(E.GetCoord(Axes[1] + Offset)).Cell,
                        axis_cells(E.GetCoord(Axes[2] + Offset)).Cell);
    };
    // Only points, lines and arcs can be duplicates, and a non-finite coordinate is never
    // "same" as anything, so such elements neither match nor get matched.
    auto candidate = [](const TElement& E) {
        const int T = E.Etype();
        return (T == 1 || T == 2 || T == 3) && finite_at(E, grid_axes(T), 0);
    };

    std::vector<TCellEntry> Entries;
    Entries.reserve(N);
    for (std::size_t k = 0; k < N; ++k) {
        const TElement& E = FItems[k];
        if (!candidate(E)) continue;
        const auto Index = static_cast<std::uint32_t>(k);
        const std::uint64_t Key = key_at(E, 0);
        Entries.push_back({Key, Index});
        // A later line may match this one reversed: file it under its other end too.
        if (E.Etype() == 2 && finite_at(E, grid_axes(2), 3)) {
            const std::uint64_t OtherKey = key_at(E, 3);
            if (OtherKey != Key) Entries.push_back({OtherKey, Index});
        }
    }
    const TCellIndex Cells(Entries);

    std::vector<bool> Remove(N, false);
    int Removed = 0;
    auto matches_earlier = [&](std::size_t k, std::uint64_t Key) {
        const TElement& E = FItems[k];
        const auto [First, Last] = Cells.Find(Key);
        for (const std::uint32_t* It = First; It != Last && *It < k; ++It) {
            const TElement& Earlier = FItems[*It];
            if (!Remove[*It] && Earlier.Etype() == E.Etype() && layer_of(Earlier) == layer_of(E) &&
                is_duplicate(Earlier, E)) {
                return true;
            }
        }
        return false;
    };

    for (std::size_t k = 0; k < N; ++k) {
        const TElement& E = FItems[k];
        if (!candidate(E)) continue;
        const std::array<int, 3> Axes = grid_axes(E.Etype());
        const TAxisCells X = axis_cells(E.GetCoord(Axes[0]));
        const TAxisCells Y = axis_cells(E.GetCoord(Axes[1]));
        const TAxisCells Z = axis_cells(E.GetCoord(Axes[2]));
        bool Duplicate = false;
        for (std::int64_t x = X.Lo; x <= X.Hi && !Duplicate; ++x) {
            for (std::int64_t y = Y.Lo; y <= Y.Hi && !Duplicate; ++y) {
                for (std::int64_t z = Z.Lo; z <= Z.Hi && !Duplicate; ++z) {
                    Duplicate = matches_earlier(k, cell_key(E.Etype(), layer_of(E), x, y, z));
                }
            }
        }
        if (Duplicate) {
            Remove[k] = true;
            ++Removed;
        }
    }

    if (Removed > 0) {
        std::size_t Kept = 0;
        for (std::size_t k = 0; k < N; ++k) {
            if (Remove[k]) continue;
            if (Kept != k) FItems[Kept] = std::move(FItems[k]);
            ++Kept;
        }
        FItems.truncate(Kept);
        Renumbered();
    }
    return Removed;
}

// ---------------------------------------------------------------------------------------------
// TElementChain

void TElementChain::Assign(const TElementChain& Source) {
    if (this == &Source) return;
    TElements::Assign(Source);
    FStartPoint = Source.FStartPoint;
    FEndPoint = Source.FEndPoint;
}

// A drawing may hold a million elements: keep each one small.
static_assert(sizeof(TElement) <= 72, "TElement grew beyond its budget");
