#include "PiecesStage.h"

#include "Calculate.h"
#include "ResultDrawing.h"

TPiecesOutcome pieces_stage(TConeJob& job, const TPiecesRequest& request) {
    if (!(request.any() || request.report) || !job.Result.cone) return {};
    TCalcResult r = job_result(job);
    const std::size_t shown = r.messages.size();
    pieces_stage(job_entries(job, request), r);
    take_result(job, std::move(r), shown);
    draw_result(job.Result, job.ResultView, job.SheetView);
    return job.Result.pieces;
}
