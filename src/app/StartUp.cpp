/*
 * Runs the program's start as a chain of steps in which any failure records an exit code and
 * stops. prepare sets the titles and gives way to a running copy. It then listens for later
 * copies, checks the menu player, picks and checks the bank, opens the data module and builds the
 * context and windows. exec shows the main window and runs the event loop. Prompts come from the
 * services when they are given; otherwise StartUp makes its own AppPrompts and connects it to the
 * message dialog once that dialog exists.
 */
#include "StartUp.h"

#include "AppPrompts.h"
#include "TFrmDlg.h"
#include "TFrmProgress.h"
#include "TFrmStart.h"
#include "platform/MenuPlayerCheck.h"
#include "platform/Prompts.h"
#include "platform/SingleInstance.h"
#include "store/BankConnection.h"
#include "store/BankIntegrityCheck.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"

#include <QApplication>
#include <QDir>
#include <QTimer>

#include <iostream>

using namespace Qt::Literals::StringLiterals;

StartUp::StartUp(const StartUpServices& services, const BankLocation& location,
                 DataModuleFactory createDataModule)
    : m_services(services), m_location(location), m_createDataModule(std::move(createDataModule))
{
    // setDialog is only called in createWindows, so messages from the earlier checks are shown
    // before that dialog exists.
    if (!m_services.prompts)
        m_ownPrompts = std::make_unique<AppPrompts>(m_services.windows);
}

StartUp::~StartUp()
{
    // Windows first: they hold the context, which holds the data module.
    m_main.reset();
    m_dialog.reset();
    m_progress.reset();
    m_ctx.reset();
    m_dm.reset();
}

Prompts& StartUp::prompts()
{
    return m_services.prompts ? *m_services.prompts : *m_ownPrompts;
}

bool StartUp::end(int code)
{
    // Always false, so a failing step can write return end(code).
    m_exitCode = code;
    return false;
}

bool StartUp::prepare()
{
    QCoreApplication::setApplicationName(Title);
    QGuiApplication::setApplicationDisplayName(Title);

    // Finding an earlier copy ends this one with Finished, not as a failure.
    if (m_services.singleInstance.findEarlierInstance())
        return end(Finished);
    // Listen at once, so that a copy started during the checks below finds this one.
    m_services.singleInstance.listen([this] {
        // m_main is null until createWindows succeeds, so a copy started during the checks gets no
        // response.
        if (m_main)
            m_main->bringToFront();
    });

    if (!m_services.menuPlayer.available()) {
        prompts().systemMessage(Prompts::Icon::Warning, u"提示"_s, u"请安装Flash6插件文件！"_s,
                                Prompts::Buttons::Ok);
        return end(CheckFailed);
    }
    if (!openDataModule())
        return end(CheckFailed);
    if (!createWindows())
        return end(CheckFailed);
    return true;
}

bool StartUp::refuseBank(const QString& message)
{
    std::cerr << message.toLocal8Bit().constData() << std::endl;
    prompts().systemMessage(Prompts::Icon::Critical, u"错误"_s, message, Prompts::Buttons::Ok);
    return false;
}

// The bank is checked before it opens, so that nothing is ever written to a damaged file; on the
// large bank the check and the whole start still show the menu well inside a third of a second.
bool StartUp::openDataModule()
{
    const BankLocation::Choice choice = m_location.choose();
    // A bank that cannot be chosen is reported with the user's bank path, because there is no
    // chosen path.
    if (!choice.ok())
        return refuseBank(
            BankConnection::failureMessage(QDir::toNativeSeparators(m_location.userBank()), choice.error));
    const BankIntegrityCheck check(choice.bankPath, m_services.clock);
    const BankIntegrityCheck::Verdict verdict = check.checkFile();
    // Only a Damaged verdict stops to ask; any other state goes straight on to open the bank.
    if (verdict.state == BankIntegrityCheck::State::Damaged && !replaceDamagedBank(check, verdict))
        return false;
    // refuseBank returns false, so this is false exactly when opening fails, after the message has
    // been shown.
    return openBank(choice.bankPath) || refuseBank(openFailure(choice.bankPath));
}

bool StartUp::openBank(const QString& bankPath)
{
    m_dm = m_createDataModule(bankPath, m_services.clock);
    // Both a null module and one with successFlag 0 count as failure; openFailure chooses the
    // message by which of the two happened.
    return m_dm && m_dm->successFlag() != 0;
}

QString StartUp::openFailure(const QString& bankPath) const
{
    return m_dm ? m_dm->openError() : BankConnection::failureMessage(bankPath, {});
}

// The damaged file is never deleted: restoring keeps it beside the bank.
bool StartUp::replaceDamagedBank(const BankIntegrityCheck& check, const BankIntegrityCheck::Verdict& verdict)
{
    // With no backup there is nothing to restore; the verdict's message is shown and start-up
    // stops.
    if (!verdict.backup) {
        prompts().systemMessage(Prompts::Icon::Critical, u"错误"_s, verdict.message, Prompts::Buttons::Ok);
        return false;
    }
    // Cancelling the offer to restore ends start-up without touching the file.
    if (!prompts().systemMessage(Prompts::Icon::Warning, u"提示"_s, verdict.message,
                                 Prompts::Buttons::OkCancel))
        return false;
    const BackupResult restored = check.restore(verdict);
    if (restored.ok())
        return true;
    prompts().systemMessage(Prompts::Icon::Critical, u"错误"_s, restored.error, Prompts::Buttons::Ok);
    return false;
}

bool StartUp::createWindows()
{
    m_ctx = std::make_unique<AppContext>(*m_dm, Services{m_services.clock, m_services.random, prompts(),
                                                         m_services.sound, m_services.shell,
                                                         m_services.screen, m_services.windows});
    m_main = std::make_unique<TFrmStart>(*m_ctx);
    if (!m_main->screenAccepted()) {
        m_main.reset();
        return false;
    }
    const QString pictures = m_dm->ProgramFolder() + u"pic/"_s;
    m_progress = std::make_unique<TFrmProgress>(m_services.screen, pictures);
    // The context only borrows the progress window; StartUp owns it and the destructor resets it
    // before the context.
    m_ctx->progress = m_progress.get();
    m_dialog = std::make_unique<TFrmDlg>(m_services.screen, pictures);
    if (m_ownPrompts)
        m_ownPrompts->setDialog(m_dialog.get());
    return true;
}

int StartUp::exec()
{
    // Quitting follows only the main window's closed signal, so closing the message or progress
    // window does not end the program.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    QObject::connect(m_main.get(), &TFrmStart::closed, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // The show step finishes before the window closes.
    QObject::connect(m_main.get(), &TFrmStart::terminateRequested, m_main.get(), &QWidget::close,
                     Qt::QueuedConnection);
    m_main->show();
    QApplication::exec();
    // Every run that reaches the event loop ends with Finished, whatever QApplication::exec
    // returned.
    m_exitCode = Finished;
    return m_exitCode;
}
