#include "SaveCad.h"

#include "CadDraw.h"
#include "CadFile.h"
#include "PatternGeometry.h"

#include <exception>

namespace {

// Makes a layer visible again when it goes, whatever way the save ends.
class TLayerShownAgain {
  public:
    TLayerShownAgain(TSettings& Settings, int Layer) : FSettings(Settings), FLayer(Layer) {}
    ~TLayerShownAgain() { FSettings.visible_layer[static_cast<std::size_t>(FLayer)] = true; }
    TLayerShownAgain(const TLayerShownAgain&) = delete;
    TLayerShownAgain& operator=(const TLayerShownAgain&) = delete;

  private:
    TSettings& FSettings;
    int FLayer;
};

} // namespace

TCadDraw* save_cad_view(int TabIndex, TCadDraw& ResultView, TCadDraw& SheetView) {
    if (TabIndex == 1) return &ResultView;
    if (TabIndex == 2) return &SheetView;
    return nullptr;
}

bool save_cad_file(TCadDraw& Chosen, TCadDraw& ResultView, const std::string& FileName,
                   const TMessageSink& Sink) {
    Chosen.SetCadType(cad_type_from_extension(FileName));
    std::string reason;
    bool written = false;
    {
        TSettings& result_settings = ResultView.CadSettings();
        result_settings.visible_layer[pattern_dimension_layer] = false;
        const TLayerShownAgain shown_again(result_settings, pattern_dimension_layer);
        // The writer is called directly rather than through SaveToFile, which does not pass
        // its outcome on: the user is to learn that the file was not written.
        try {
            written = save_cad(Chosen.CadSettings(), Chosen.Elements(), FileName);
        } catch (const std::exception& e) {
            reason = e.what();
        } catch (...) {
            reason.clear();
        }
    }
    if (!written && Sink)
        Sink("Could not save the drawing to " + FileName + (reason.empty() ? "" : "\n" + reason));
    return written;
}
