/*
 * Runs the question bank upgrade dialog, which offers two choices: merge an upgrade file, or
 * import a question file. The folder button fills the path box through the owned FileDialogs
 * service, with a caption and filters that follow the current choice. The start button trims the
 * path and warns if it is empty. Otherwise, inside GuardedSlot::run, it either merges the file
 * with UpgradeMerge::run or reads it with QuestionFileReader and shows TFrmImportPreview. Each
 * merge outcome, each read failure and each accepted preview ends in one message dialog. Every
 * showEvent sets the choice back to local upgrade.
 */
#include "Tfrmstxz.h"

#include "TFrmImportPreview.h"
#include "import/QuestionFileError.h"
#include "import/QuestionFileReader.h"
#include "platform/FileDialogs.h"
#include "platform/ModalRunner.h"
#include "platform/ProgressScope.h"
#include "platform/Prompts.h"
#include "store/UpgradeMerge.h"
#include "ui/AppContext.h"
#include "ui/CommandButton.h"
#include "ui/GuardedSlot.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

namespace {

// Title and picture of the message dialog that reports one merge outcome.
struct Presentation
{
    QString title;
    Prompts::Picture page;
};

// Good news, notices and errors each in their own dialog.
Presentation presentationOf(UpgradeMerge::Outcome outcome)
{
    // There is no default case. Failed breaks out to the return after the switch, and an outcome
    // value not listed here also reaches that return.
    switch (outcome) {
    case UpgradeMerge::Outcome::Merged:
        return {u"提示"_s, Prompts::Picture::Information};
    case UpgradeMerge::Outcome::CannotOpen:
        return {u"错误"_s, Prompts::Picture::Error};
    // Foreign and AlreadyMerged share one result: the 提示 title with the warning picture.
    case UpgradeMerge::Outcome::Foreign:
    case UpgradeMerge::Outcome::AlreadyMerged:
        return {u"提示"_s, Prompts::Picture::Warning};
    case UpgradeMerge::Outcome::Failed:
        break;
    }
    // Failed ends here with the error picture but the 提示 title, unlike CannotOpen, which gets the
    // title 错误.
    return {u"提示"_s, Prompts::Picture::Error};
}

} // namespace

// The dialog owns the FileDialogs object for its whole life. The controls are built here, so every
// control pointer is set before any slot or showEvent can use it.
Tfrmstxz::Tfrmstxz(AppContext& ctx, std::unique_ptr<FileDialogs> files, QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx), m_files(std::move(files))
{
    setObjectName(u"Tfrmstxz"_s);
    setWindowTitle(u"题库升级"_s);
    setFixedSize(520, 280);
    buildControls();
}

// Defined in this file because the header only forward-declares FileDialogs, and the unique_ptr
// member needs the complete type to delete it.
Tfrmstxz::~Tfrmstxz() = default;

// Static, so the text exists without a dialog; merge hands it to the progress scope.
QString Tfrmstxz::mergeStatus()
{
    return u"正在升级题库，请等待..."_s;
}

QString Tfrmstxz::readStatus()
{
    return u"正在读取试题文件，请等待..."_s;
}

// Only the import button decides. Any state where it is unchecked counts as local upgrade.
bool Tfrmstxz::importChosen() const
{
    return m_importChoice->isChecked();
}

void Tfrmstxz::buildControls()
{
    // The layout takes the dialog as parent, so it becomes the dialog's own layout.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(12);

    auto* heading = new QLabel(u"题库升级"_s, this);
    // Object names let the controls be found by name, for example with findChild.
    heading->setObjectName(u"Label2"_s);
    heading->setProperty("role", u"boardHeading"_s);
    layout->addWidget(heading);

    auto* hint = new QLabel(u"建议先下载升级题库，然后选择本地升级！"_s, this);
    hint->setObjectName(u"Label1"_s);
    // The accessible name copies the visible text, so screen readers announce the same words.
    hint->setAccessibleName(hint->text());
    layout->addWidget(hint);

    auto* group = new QGroupBox(u"选择升级方式"_s, this);
    group->setObjectName(u"RadioGroup1"_s);
    group->setProperty("role", u"choiceGroup"_s);
    auto* groupLayout = new QVBoxLayout(group);
    // Both radio buttons are children of the group box, which keeps them auto-exclusive: checking
    // one unchecks the other.
    m_localChoice = new QRadioButton(u"本地升级"_s, group);
    m_localChoice->setObjectName(u"RadioButton1"_s);
    m_localChoice->setAccessibleName(m_localChoice->text());
    m_importChoice = new QRadioButton(u"导入试题文件"_s, group);
    m_importChoice->setObjectName(u"RadioButton2"_s);
    m_importChoice->setAccessibleName(m_importChoice->text());
    auto* choices = new QHBoxLayout;
    choices->addWidget(m_localChoice);
    choices->addWidget(m_importChoice);
    choices->addStretch(1);
    groupLayout->addLayout(choices);

    auto* pathRow = new QHBoxLayout;
    // The path box can be typed into; the start button uses its text whether it was typed or
    // browsed.
    m_pathBox = new QLineEdit(group);
    m_pathBox->setObjectName(u"Edit1"_s);
    m_pathBox->setAccessibleName(u"升级文件"_s);
    m_pathBox->setPlaceholderText(u"升级文件的位置"_s);
    pathRow->addWidget(m_pathBox, 1);
    m_folderButton = CommandButton::make(group, u"浏览..."_s, u"SpeedButton1"_s);
    m_folderButton->setAccessibleName(u"选择升级文件"_s);
    m_folderButton->setToolTip(u"选择升级文件"_s);
    pathRow->addWidget(m_folderButton);
    groupLayout->addLayout(pathRow);
    layout->addWidget(group);
    layout->addStretch(1);

    m_startButton = CommandButton::make(this, u"开始升级"_s, u"fcShapeBtn1"_s);
    m_closeButton = CommandButton::make(this, u"关闭"_s, u"fcShapeBtn2"_s);
    // closingRow lays the start and close buttons out in one row.
    layout->addLayout(CommandButton::closingRow({m_startButton, m_closeButton}));

    // The tab order follows the visual order: the choices, the path, browse, start, then close.
    setTabOrder(m_localChoice, m_importChoice);
    setTabOrder(m_importChoice, m_pathBox);
    setTabOrder(m_pathBox, m_folderButton);
    setTabOrder(m_folderButton, m_startButton);
    setTabOrder(m_startButton, m_closeButton);

    connect(m_folderButton, &QPushButton::clicked, this, &Tfrmstxz::SpeedButton1Click);
    connect(m_startButton, &QPushButton::clicked, this, &Tfrmstxz::fcShapeBtn1Click);
    connect(m_closeButton, &QPushButton::clicked, this, &Tfrmstxz::fcShapeBtn2Click);
    // Registers the close button with the frameless base dialog.
    setCloseButton(*m_closeButton);
}

void Tfrmstxz::showEvent(QShowEvent* event)
{
    // Runs on every show, so a reopened dialog starts at local upgrade even if import was chosen
    // last time. The path box keeps its text.
    m_localChoice->setChecked(true);
    FramelessDialog::showEvent(event);
}

void Tfrmstxz::SpeedButton1Click()
{
    FileDialogs::Request request;
    // The caption and filters are read at click time, so switching the radio button before
    // browsing changes the filter. Import uses the reader's filters, and local upgrade uses *.mdb
    // plus all files.
    request.caption = importChosen() ? u"选择试题文件"_s : u"选择升级文件"_s;
    const QString current = m_pathBox->text().trimmed();
    // An empty box starts the dialog in the Downloads folder. Otherwise it starts in the folder of
    // the typed path, e.g. "/tmp/a/up.mdb" gives "/tmp/a". A relative path is resolved against the
    // current directory.
    request.directory = current.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DownloadLocation)
                                          : QFileInfo(current).absolutePath();
    request.filters = importChosen() ? QuestionFileReader::fileDialogFilters()
                                     : QStringList{u"升级文件(*.mdb)"_s, u"所有文件(*.*)"_s};
    request.confirmOverwrite = false;
    const FileDialogs::Choice choice = m_files->openFileName(this, request);
    // Cancelling leaves the path box as it was.
    if (!choice.cancelled())
        m_pathBox->setText(choice.path);
}

void Tfrmstxz::fcShapeBtn1Click()
{
    // Trimming means a box holding only blanks is treated as empty and gets the warning.
    const QString path = m_pathBox->text().trimmed();
    if (path.isEmpty()) {
        m_ctx.services.prompts.MessageDialog(u"提示"_s,
                                             importChosen() ? u"请点击文件夹按钮选择试题文件！"_s
                                                            : u"请点击文件夹按钮选择升级文件！"_s,
                                             Prompts::ButtonSet::Ok, Prompts::Picture::Warning);
        return;
    }
    // The choice is read again at click time. The radio button at the moment of starting decides
    // between import and merge, not the one at browse time.
    GuardedSlot::run(m_ctx.services.prompts, [&] { importChosen() ? importFile(path) : merge(path); });
}

void Tfrmstxz::merge(const QString& path)
{
    UpgradeMerge::Result result;
    {
        // The progress window exists only when the context has one. The inner block destroys it
        // before the result dialog appears.
        std::optional<ProgressScope> progress;
        if (m_ctx.progress)
            progress.emplace(*m_ctx.progress, mergeStatus());
        result = UpgradeMerge::run(m_ctx.dm, path);
    }
    // The outcome picks the title and picture; the text comes from the merge result.
    const Presentation shown = presentationOf(result.outcome);
    m_ctx.services.prompts.MessageDialog(shown.title, result.message, Prompts::ButtonSet::Ok, shown.page);
}

void Tfrmstxz::importFile(const QString& path)
{
    // Declared outside the try so the read file outlives the progress scope and can be moved into
    // the preview.
    QuestionFile file;
    try {
        // The progress scope lives inside the try, so it is gone before either the error dialog or
        // the preview is shown.
        std::optional<ProgressScope> progress;
        if (m_ctx.progress)
            progress.emplace(*m_ctx.progress, readStatus());
        file = QuestionFileReader::read(path);
    } catch (const QuestionFileError& e) {
        // The reader's message is added under a fixed first line.
        m_ctx.services.prompts.MessageDialog(u"错误"_s, u"无法读取试题文件！\n"_s + e.message(),
                                             Prompts::ButtonSet::Ok, Prompts::Picture::Error);
        return;
    }
    TFrmImportPreview preview(m_ctx, std::move(file), path, this);
    // Closing or cancelling the preview, or any other non-Accepted result, ends the import with no
    // message.
    if (m_ctx.services.windows.run(preview) != QDialog::Accepted)
        return;
    const QuestionImport::Result& result = preview.result();
    // The picture follows the imported flag: information on success, error otherwise.
    m_ctx.services.prompts.MessageDialog(u"提示"_s, result.message, Prompts::ButtonSet::Ok,
                                         result.imported ? Prompts::Picture::Information
                                                         : Prompts::Picture::Error);
}

void Tfrmstxz::fcShapeBtn2Click()
{
    close();
}
