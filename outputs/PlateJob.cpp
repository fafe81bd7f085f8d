#include "PlateJob.h"

#include "CadDraw.h"
#include "ResultDrawing.h"

bool is_cylinder(const TConeJob& job) {
    return job.Result.cone && job.Result.cone->plate.shape == TConeShape::cylinder;
}

void apply_job_units(TConeJob& job) {
    for (TCadDraw* view : {job.ResultView, job.SheetView})
        if (view) apply_units(*view, job.Controls.Plate);
}

TLengthUnit job_length_unit(const TPlateEntries& entries) {
    const auto units = job_units(entries.Units);
    return units && *units == TJobUnits::in ? TLengthUnit::Inch : TLengthUnit::Millimetre;
}
