/*
 * Takes the menu into a mock exam for one subject. If the subject has an unfinished paper, the
 * user chooses to continue it, redraw or cancel; otherwise a new paper is drawn. A continued paper
 * reuses its table, title and elapsed time, and a redrawn one is dropped first and replaced by a
 * generated paper. TFrmExam is then built and opened with the paper while an optional progress
 * window shows each step, and finally the window is run. A MissingPicture error quits through
 * ButtonFaces, and any other error is shown before returning to the menu.
 */
#include "MockExam.h"

#include "TFrmExam.h"

#include "platform/ModalRunner.h"
#include "platform/ProgressScope.h"
#include "platform/ProgressWindow.h"
#include "platform/Prompts.h"
#include "question/ButtonFaces.h"
#include "question/MissingPicture.h"
#include "store/ExamProgress.h"
#include "store/PaperGenerator.h"
#include "store/PaperMarking.h"
#include "ui/AppContext.h"
#include "ui/ErrorPrompt.h"

#include <memory>
#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// What the user does with the unfinished paper of the subject.
enum class Resume
{
    NoPaper,  // none: a new paper is drawn
    Continue, // answer it on
    Redraw,   // drop it and draw a new paper
    Cancel,   // back to the menu, the paper kept for later
};

Resume askResume(AppContext& ctx, const ExamProgress::Unfinished& unfinished)
{
    const int choice = ctx.services.prompts.MessageDialog(
        u"提示"_s,
        u"试卷“%1”还没有交卷（已做%2题）。\n“继续答卷”接着答这份试卷；“重新出卷”放弃这份试卷，"
        u"另出一份新卷；“取消”回到菜单，这份试卷留着下次再答。"_s.arg(unfinished.A3)
            .arg(unfinished.answered),
        Prompts::ButtonSet::ThreeWay, Prompts::Picture::Information, Prompts::Variant::Resume);
    // Choice 1 continues and choice 2 redraws; any other value, including closing the dialog,
    // cancels.
    if (choice == 1)
        return Resume::Continue;
    return choice == 2 ? Resume::Redraw : Resume::Cancel;
}

} // namespace

void MockExam::mnks(AppContext& ctx, QWidget* owner, int subject)
{
    // The current subject is set before anything else, so it stays set even when the user cancels.
    ctx.CurrentSubject = subject;
    std::unique_ptr<TFrmExam> exam;
    try {
        ExamRun::Paper paper;
        paper.subject = ctx.currentSubjectInUse();
        const std::optional<ExamProgress::Unfinished> unfinished = ExamProgress(ctx.dm).unfinished(subject);
        const Resume resume = unfinished ? askResume(ctx, *unfinished) : Resume::NoPaper;
        if (resume == Resume::Cancel)
            return;
        // The ProgressScope is built only when a progress window exists, and it ends with the try
        // block, before the exam window runs.
        std::optional<ProgressScope> progress;
        if (ctx.progress)
            progress.emplace(*ctx.progress, u"正在初始化数据..."_s);
        if (resume == Resume::Continue) {
            paper.table = unfinished->A1;
            paper.title = unfinished->A3;
            paper.elapsedSeconds = unfinished->elapsedSeconds;
        } else {
            // Only the Redraw path reads unfinished here, and on that path it always holds a
            // value.
            if (resume == Resume::Redraw)
                PaperMarking(ctx.dm).drop(unfinished->A1);
            if (progress)
                progress->setStatus(u"正在建立数据表..."_s);
            const PaperGenerator::Paper drawn = PaperGenerator(ctx.dm).generate(subject);
            paper.table = drawn.A1;
            paper.title = drawn.A3;
        }
        // The window is built inside the try block so its failures are reported like any other
        // error; the unique_ptr keeps it alive for run.
        exam = std::make_unique<TFrmExam>(ctx, owner);
        if (progress)
            progress->setStatus(u"正在出卷..."_s);
        paper.timeUsed = u"0:00:00"_s;
        exam->open(paper);
    } catch (const MissingPicture&) {
        ButtonFaces::reportMissingAndQuit(ctx.services.prompts);
        return;
    } catch (const std::exception& e) {
        // Generation is one transaction: nothing of a failed paper is left behind, the menu goes on.
        ErrorPrompt::show(ctx.services.prompts, e);
        return;
    }
    // Errors raised while the window runs are not caught by this function.
    ctx.services.windows.run(*exam);
}
