/*
 * A preview dialog over one question file. It holds a QuestionImport built on the file and asks it
 * for a fresh preview whenever the destination changes. It shows the counts, the target chapters,
 * sample questions and refused rows. The constructor builds the controls, fills the chapter boxes
 * with their signals blocked, then runs refresh once. refresh stores the preview in m_preview,
 * which showSample indexes, so samples always come from the latest refresh. importClick writes
 * inside GuardedSlot::run and accepts only after the write returns.
 */
#include "TFrmImportPreview.h"

#include "platform/ProgressScope.h"
#include "question/BankTextDocument.h"
#include "question/StoredText.h"
#include "store/ChapterTable.h"
#include "store/TDM1.h"
#include "ui/AppContext.h"
#include "ui/CommandButton.h"
#include "ui/GuardedSlot.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include <optional>

using namespace Qt::Literals::StringLiterals;

using Kind = QuestionImport::Destination::Kind;

TFrmImportPreview::TFrmImportPreview(AppContext& ctx, QuestionFile file, const QString& fileName,
                                     QWidget* parent)
    : FramelessDialog(ctx.services.screen, parent), m_ctx(ctx), m_file(std::move(file)),
      m_import(ctx.dm, m_file, fileName)
{
    setObjectName(u"TFrmImportPreview"_s);
    setWindowTitle(u"导入预览"_s);
    // The compact layout picks the smaller fixed size; the dialog cannot be resized in either
    // case.
    if (ctx.isCompactLayout())
        setFixedSize(760, 540);
    else
        setFixedSize(900, 640);
    // The order matters: the boxes must exist before they are filled, and refresh reads their
    // current data through destination().
    buildControls(fileName);
    fillChapterBoxes();
    refresh();
}

QString TFrmImportPreview::importStatus()
{
    return u"正在导入试题，请等待..."_s;
}

void TFrmImportPreview::buildControls(const QString& fileName)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 16, 24, 16);
    layout->setSpacing(8);

    auto* heading = new QLabel(u"导入预览"_s, this);
    heading->setObjectName(u"headingLabel"_s);
    heading->setProperty("role", u"boardHeading"_s);
    layout->addWidget(heading);
    // Only the file's name is shown, without its folder, next to the format reported by the file.
    auto* fileLabel =
        new QLabel(u"文件：%1（%2）"_s.arg(QFileInfo(fileName).fileName(), m_file.format), this);
    fileLabel->setObjectName(u"fileLabel"_s);
    fileLabel->setProperty("role", u"mutedCaption"_s);
    layout->addWidget(fileLabel);

    auto* group = new QGroupBox(u"试题放到哪里"_s, this);
    group->setObjectName(u"destinationGroup"_s);
    group->setProperty("role", u"choiceGroup"_s);
    auto* grid = new QGridLayout(group);
    m_newChaptersChoice = new QRadioButton(u"按文件中的章节新建，放在"_s, group);
    m_newChaptersChoice->setObjectName(u"newChaptersChoice"_s);
    m_parentBox = new QComboBox(group);
    m_parentBox->setObjectName(u"parentBox"_s);
    m_parentBox->setAccessibleName(u"新章节的上级章节"_s);
    m_chapterChoice = new QRadioButton(u"全部放入已有章节"_s, group);
    m_chapterChoice->setObjectName(u"chapterChoice"_s);
    m_chapterBox = new QComboBox(group);
    m_chapterBox->setObjectName(u"chapterBox"_s);
    m_chapterBox->setAccessibleName(u"放入的章节"_s);
    for (QRadioButton* choice : {m_newChaptersChoice, m_chapterChoice})
        choice->setAccessibleName(choice->text());
    // The group makes the two choices exclusive, and new chapters start checked, so the first
    // preview is for that kind.
    auto* choices = new QButtonGroup(this);
    choices->addButton(m_newChaptersChoice);
    choices->addButton(m_chapterChoice);
    m_newChaptersChoice->setChecked(true);
    grid->addWidget(m_newChaptersChoice, 0, 0);
    grid->addWidget(m_parentBox, 0, 1);
    grid->addWidget(m_chapterChoice, 1, 0);
    grid->addWidget(m_chapterBox, 1, 1);
    grid->setColumnStretch(1, 1);
    layout->addWidget(group);

    m_summary = new QLabel(this);
    m_summary->setObjectName(u"summaryLabel"_s);
    m_summary->setWordWrap(true);
    // Plain text, so that text taken from the file is never read as rich-text markup.
    m_summary->setTextFormat(Qt::PlainText);
    layout->addWidget(m_summary);

    auto* panes = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* sampleHeading = new QLabel(u"前几道题（练习时的样子）"_s, this);
    sampleHeading->setProperty("role", u"emphasis"_s);
    left->addWidget(sampleHeading);
    m_sampleBox = new QComboBox(this);
    m_sampleBox->setObjectName(u"sampleBox"_s);
    m_sampleBox->setAccessibleName(u"预览的试题"_s);
    left->addWidget(m_sampleBox);
    m_samplePane = new QTextEdit(this);
    m_samplePane->setObjectName(u"samplePane"_s);
    BankTextDocument::install(*m_samplePane, m_ctx.dm.ProgramFolder());
    m_samplePane->setReadOnly(true);
    // Tab leaves the read-only pane instead of being taken by the editor, so keyboard users can
    // move past it.
    m_samplePane->setTabChangesFocus(true);
    m_samplePane->setAccessibleName(u"试题内容"_s);
    QFont stemFont = m_samplePane->font();
    stemFont.setPointSize(m_ctx.isCompactLayout() ? 11 : 12);
    m_samplePane->setFont(stemFont);
    left->addWidget(m_samplePane, 1);
    m_sampleAnswer = new QLabel(this);
    m_sampleAnswer->setObjectName(u"sampleAnswer"_s);
    m_sampleAnswer->setTextFormat(Qt::PlainText);
    left->addWidget(m_sampleAnswer);
    // The stretches 3 and 2 give the sample side three fifths of the width; in the right column
    // the lists split 2:3 in favour of refusals.
    panes->addLayout(left, 3);

    auto* right = new QVBoxLayout;
    auto* chapterHeading = new QLabel(u"放入的章节"_s, this);
    chapterHeading->setProperty("role", u"emphasis"_s);
    right->addWidget(chapterHeading);
    m_chapters = new QListWidget(this);
    m_chapters->setObjectName(u"chapterList"_s);
    m_chapters->setAccessibleName(u"放入的章节"_s);
    m_chapters->setWordWrap(true);
    right->addWidget(m_chapters, 2);
    m_refusalHeading = new QLabel(this);
    m_refusalHeading->setObjectName(u"refusalHeading"_s);
    m_refusalHeading->setProperty("role", u"emphasis"_s);
    right->addWidget(m_refusalHeading);
    m_refusals = new QListWidget(this);
    m_refusals->setObjectName(u"refusalList"_s);
    m_refusals->setAccessibleName(u"不能导入的行"_s);
    m_refusals->setWordWrap(true);
    right->addWidget(m_refusals, 3);
    panes->addLayout(right, 2);
    layout->addLayout(panes, 1);

    m_importButton = CommandButton::make(this, u"导入"_s, u"importButton"_s);
    m_cancelButton = CommandButton::make(this, u"取消"_s, u"cancelButton"_s);
    layout->addLayout(CommandButton::closingRow({m_importButton, m_cancelButton}));

    // Only one radio is connected. In the exclusive group, switching toggles this button either
    // way, so refresh runs once per switch instead of twice.
    connect(m_newChaptersChoice, &QRadioButton::toggled, this, &TFrmImportPreview::refresh);
    connect(m_parentBox, &QComboBox::currentIndexChanged, this, &TFrmImportPreview::refresh);
    connect(m_chapterBox, &QComboBox::currentIndexChanged, this, &TFrmImportPreview::refresh);
    // The box index matches m_preview.samples, because refresh adds the items in that order.
    connect(m_sampleBox, &QComboBox::currentIndexChanged, this, &TFrmImportPreview::showSample);
    connect(m_importButton, &QPushButton::clicked, this, &TFrmImportPreview::importClick);
    connect(m_cancelButton, &QPushButton::clicked, this, &TFrmImportPreview::reject);
    // Escape clicks Cancel, which rejects and leaves the bank untouched.
    setCloseButton(*m_cancelButton);
}

// Parents: subjects and chapters of 2 and 4 characters; destinations: the leaves.
void TFrmImportPreview::fillChapterBoxes()
{
    // Blocked so that each addItem and the preselection below do not compute a preview; the
    // constructor's refresh follows.
    const QSignalBlocker parents(m_parentBox);
    const QSignalBlocker leaves(m_chapterBox);
    const QString subject = QString::number(m_ctx.currentSubjectInUse());
    GuardedSlot::run(m_ctx.services.prompts, [&] {
        for (const ChapterTable::Chapter& chapter : ChapterTable(m_ctx.dm).listed()) {
            // A code of n characters is indented n-1 spaces, for example 1 for a 2-character code
            // and 5 for a 6-character one, so deeper chapters stand further right.
            const QString text =
                QString(int(chapter.C1.size()) - 1, u' ') + chapter.C1 + u"  "_s + chapter.C2;
            // Codes of 5 characters or more than 6 land in neither box.
            if (chapter.C1.size() == 6)
                m_chapterBox->addItem(text, chapter.C1);
            else if (chapter.C1.size() <= 4)
                m_parentBox->addItem(text, chapter.C1);
        }
    });
    // Selects the parent whose code equals the subject in use written as a number; if none
    // matches, the box stays on its first item.
    if (const int current = m_parentBox->findData(subject); current >= 0)
        m_parentBox->setCurrentIndex(current);
}

QuestionImport::Destination TFrmImportPreview::destination() const
{
    // The code comes from the item's data, so an empty box gives an empty code.
    if (m_chapterChoice->isChecked())
        return {Kind::Chapter, m_chapterBox->currentData().toString()};
    return {Kind::NewChapters, m_parentBox->currentData().toString()};
}

void TFrmImportPreview::refresh()
{
    // Only the box that belongs to the checked choice can be used.
    m_parentBox->setEnabled(m_newChaptersChoice->isChecked());
    m_chapterBox->setEnabled(m_chapterChoice->isChecked());
    // The preview is kept for showSample; the summary line below shows at most two of its entries.
    m_preview = m_import.preview(destination());
    // The counts and the types, or why nothing can come in; the chapters have a list of their own.
    m_summary->setText(m_preview.summary().mid(0, 2).join(u'\n'));
    m_chapters->clear();
    for (const QuestionImport::ChapterCount& chapter : m_preview.chapters) {
        // The two arg calls fill %1–%3 with strings, then %4 with the count; for example, new
        // chapter "0102" with 12 questions reads "0102 …（新建）：12 道".
        m_chapters->addItem(
            u"%1 %2%3：%4 道"_s.arg(chapter.code, chapter.caption, chapter.isNew ? u"（新建）"_s : QString())
                .arg(chapter.questions));
    }

    // Blocked so that clearing and refilling the box does not call showSample for each change; it
    // is called once below.
    const QSignalBlocker blocker(m_sampleBox);
    m_sampleBox->clear();
    for (const QuestionImport::Sample& sample : m_preview.samples) {
        QString type = sample.source.typeName;
        // The preview's name for the type is used when its type list has one, otherwise the
        // source's own typeName; if several entries match, the last one wins.
        for (const QuestionImport::TypeCount& count : m_preview.types) {
            if (count.type == sample.source.type)
                type = count.name;
        }
        m_sampleBox->addItem(u"第%1行 · %2 · 章节 %3"_s.arg(sample.source.line).arg(type, sample.chapter));
    }
    // An index of -1 clears the pane and the answer when the file gave no samples.
    showSample(m_preview.samples.isEmpty() ? -1 : 0);

    m_refusalHeading->setText(u"不能导入的行（%1）"_s.arg(m_preview.refusals.size()));
    m_refusals->clear();
    for (const FileRefusal& refusal : m_preview.refusals)
        m_refusals->addItem(refusal.text());
    // Import stays disabled unless the preview says something can come in.
    m_importButton->setEnabled(m_preview.canImport());
}

void TFrmImportPreview::showSample(int index)
{
    // This guard covers the -1 from refresh and any index beyond the samples of the current
    // preview.
    if (index < 0 || index >= m_preview.samples.size()) {
        m_samplePane->clear();
        m_sampleAnswer->clear();
        return;
    }
    const QuestionImport::Sample& sample = m_preview.samples[index];
    StoredText::show(*m_samplePane, sample.stem);
    m_sampleAnswer->setText(u"答案：%1"_s.arg(sample.source.answer));
}

void TFrmImportPreview::importClick()
{
    GuardedSlot::run(m_ctx.services.prompts, [&] {
        {
            // Without a progress window in the context, no progress is shown. The inner block ends
            // the scope, so the progress window closes before accept().
            std::optional<ProgressScope> progress;
            if (m_ctx.progress)
                progress.emplace(*m_ctx.progress, importStatus());
            // If write throws, accept() is never reached and m_result keeps its earlier value.
            m_result = m_import.write(destination());
        }
        accept();
    });
}
