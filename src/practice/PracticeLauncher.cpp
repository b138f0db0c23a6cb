/*
 * Runs one practice window for an owner dialog and reports the result as an Outcome. run puts the
 * launch's statement into ctx.PracticeQuery, builds the window from the launch's factory or as a
 * plain TFrmLxxt, loads the set under a busy cursor, and then reports an empty set, quits on a
 * missing picture, or hides the owner and runs the window through the window runner. The work runs
 * inside GuardedSlot::run; outcome starts as Failed, so any path that leaves the lambda before
 * setting it reports Failed.
 */
#include "PracticeLauncher.h"

#include "TFrmLxxt.h"

#include "question/ButtonFaces.h"
#include "question/MissingPicture.h"

#include "platform/ModalRunner.h"
#include "platform/Prompts.h"
#include "ui/AppContext.h"
#include "ui/BusyCursor.h"
#include "ui/GuardedSlot.h"

#include <QDialog>

using namespace Qt::Literals::StringLiterals;

namespace PracticeLauncher {

namespace {

std::unique_ptr<TFrmLxxt> makeWindow(AppContext& ctx, QDialog& owner, const Launch& launch)
{
    // A factory takes precedence, and none of the Variant defaults below apply to its window.
    if (launch.window)
        return launch.window(&owner);
    TFrmLxxt::Variant variant;
    // A hint of the launch's own stands instead of the chapter's.
    variant.hintFromChapter = launch.hint.isEmpty();
    return std::make_unique<TFrmLxxt>(ctx, variant, &owner);
}

void tellEmpty(AppContext& ctx, const Launch& launch)
{
    if (launch.emptySet)
        launch.emptySet();
    else
        ctx.services.prompts.MessageDialog(u"提示"_s, u"恭喜你，习题已做完！"_s, Prompts::ButtonSet::Ok,
                                           Prompts::Picture::Information);
}

} // namespace

Outcome run(AppContext& ctx, QDialog& owner, const Launch& launch)
{
    Outcome outcome = Outcome::Failed;
    bool hidden = false;
    GuardedSlot::run(ctx.services.prompts, [&] {
        // Must come before makeWindow and LoadPracticeSet, because LoadPracticeSet reads its set
        // from ctx.PracticeQuery.
        ctx.PracticeQuery = launch.statement;
        BusyCursor busy;
        std::unique_ptr<TFrmLxxt> practice;
        try {
            practice = makeWindow(ctx, owner, launch);
            if (!practice->LoadPracticeSet()) {
                busy.restore();
                outcome = Outcome::EmptySet;
                tellEmpty(ctx, launch);
                return;
            }
        } catch (const MissingPicture&) {
            // The half-made window is dropped before the quit report.
            practice.reset();
            busy.restore();
            outcome = Outcome::Quitting;
            ButtonFaces::reportMissingAndQuit(ctx.services.prompts);
            // The program is ending; the owner closes on the way out.
            owner.reject();
            return;
        }
        if (!launch.hint.isEmpty())
            practice->setHintBoardText(launch.hint);
        // Restored before the owner is hidden and the window runs, so the cursor is normal while
        // the user practises.
        busy.restore();
        // Hidden, not closed: QDialog::hide would end the owner's own modal run.
        owner.QWidget::setVisible(false);
        hidden = true;
        ctx.services.windows.run(*practice);
        outcome = Outcome::Practised;
    });
    // Checked after the guarded block, so the owner comes back whenever it was hidden, including
    // when the run ended in failure.
    if (hidden)
        owner.show();
    return outcome;
}

} // namespace PracticeLauncher
