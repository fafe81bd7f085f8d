#include "NestingStage.h"

#include "ResultDrawing.h"

void nesting_stage(TConeJob& job) {
    TCalcResult r = job_result(job);
    const std::size_t shown = r.messages.size();
    nesting_stage(job_entries(job), r);
    take_result(job, std::move(r), shown);
    draw_result(job.Result, job.ResultView, job.SheetView);
}
