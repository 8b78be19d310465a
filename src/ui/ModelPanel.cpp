/*
 * Builds the Model group: a list of the eight channel labels, a list of every model up to
 * Exponential with Sine chosen, a draw check box, Copy, and a result label. Changing either list
 * calls Refit. Refit takes a new request number, asks TakeStretch for the channel's samples and
 * fits them in the background pool. The result comes back on the application's thread and is shown
 * only if the panel still exists and no newer request was made. Show keeps the result with its
 * channel and time span and emits Changed, as toggling the drawing does.
 */
#include "ui/ModelPanel.h"

#include "ui/BackgroundPool.h"
#include "app/Run.h"
#include "platform/NumberFormat.h"
#include "ui/Slot.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

// Index order is the channel order used by TakeStretch and TRun::Unit: 0–5 the six axes, 6 |a|, 7
// |ω|. QT_TRANSLATE_NOOP only marks the strings, and they are translated where they are used.
const char* const ChannelLabels[8] = {
    QT_TRANSLATE_NOOP("Channels", "acc X (g)"),    QT_TRANSLATE_NOOP("Channels", "acc Y (g)"),
    QT_TRANSLATE_NOOP("Channels", "acc Z (g)"),    QT_TRANSLATE_NOOP("Channels", "gyro X (dps)"),
    QT_TRANSLATE_NOOP("Channels", "gyro Y (dps)"), QT_TRANSLATE_NOOP("Channels", "gyro Z (dps)"),
    QT_TRANSLATE_NOOP("Channels", "|a| (g)"),      QT_TRANSLATE_NOOP("Channels", "|\u03c9| (dps)")};

namespace {

// The parameters' units that a language writes its own way (Text() translates every unit); the
// others read the same in every language.
[[maybe_unused]] const char* const ShownUnits[] = {QT_TRANSLATE_NOOP("TModelPanel", "dps"),
                                                   QT_TRANSLATE_NOOP("TModelPanel", "dps/s"),
                                                   QT_TRANSLATE_NOOP("TModelPanel", "dps/s\u00b2")};

QString Number(double v)
{
    // General format with six significant digits, used alike for values, uncertainties, RMS and
    // R².
    return QString::fromStdString(FloatToStrF(v, ffGeneral, 6, 2));
}

// "T", "tau", "phi" as a teacher writes them.
QString Symbol(const std::string& name)
{
    // Any other name, such as T, passes through unchanged.
    if (name == "tau")
        return QString::fromUtf8("\u03c4");
    if (name == "phi")
        return QString::fromUtf8("\u03c6");
    return QString::fromStdString(name);
}

} // namespace

TModelPanel::TModelPanel(QWidget* parent) : QGroupBox(tr("Model"), parent)
{
    setObjectName("gbxModel");
    auto* grid = new QGridLayout(this);
    cbxModelChannel = new QComboBox(this);
    cbxModelChannel->setObjectName("cbxModelChannel");
    cbxModelChannel->setAccessibleName(tr("Channel modelled"));
    for (const char* channel : ChannelLabels)
        cbxModelChannel->addItem(QCoreApplication::translate("Channels", channel));
    cbxModel = new QComboBox(this);
    cbxModel->setObjectName("cbxModel");
    cbxModel->setAccessibleName(tr("Model"));
    for (int k = 0; k <= static_cast<int>(TModel::Exponential); ++k)
        cbxModel->addItem(QString::fromUtf8(ModelEquation(static_cast<TModel>(k))));
    // These lists are filled and set before the connections below are made, so building the panel
    // starts no fit.
    cbxModel->setCurrentIndex(static_cast<int>(TModel::Sine));
    btnCopyModel = new QPushButton(tr("Copy"), this);
    btnCopyModel->setObjectName("btnCopyModel");
    btnCopyModel->setAccessibleName(tr("Copy the model"));
    chkModelDrawn = new QCheckBox(tr("Draw on the chart"), this);
    chkModelDrawn->setObjectName("chkModelDrawn");
    chkModelDrawn->setChecked(true);
    lblModel = new QLabel(this);
    lblModel->setObjectName("lblModel");
    lblModel->setTextFormat(Qt::PlainText);
    lblModel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblModel->setWordWrap(true);
    lblModel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for the longest result (five parameters, RMS and R²): the window keeps its size as fits come.
    lblModel->setMinimumHeight(lblModel->fontMetrics().lineSpacing() * 7 + 4);
    grid->addWidget(cbxModelChannel, 0, 0);
    grid->addWidget(cbxModel, 0, 1);
    grid->addWidget(chkModelDrawn, 0, 2);
    grid->addWidget(btnCopyModel, 0, 4);
    // Column 3 is left empty and stretches, which pushes Copy to the right edge. The label spans
    // all five columns underneath.
    grid->setColumnStretch(3, 1);
    grid->addWidget(lblModel, 1, 0, 1, 5);
    connect(cbxModelChannel, &QComboBox::currentIndexChanged, this, Slot([this] { Refit(); }));
    connect(cbxModel, &QComboBox::currentIndexChanged, this, Slot([this] { Refit(); }));
    // Copies Text(), which is empty while no fit has been shown.
    connect(btnCopyModel, &QPushButton::clicked, this, Slot([this] { QApplication::clipboard()->setText(Text()); }));
    // Switching the drawing needs no refit: only Changed is emitted, and the result stays.
    connect(chkModelDrawn, &QCheckBox::toggled, this, Slot([this] { emit Changed(); }));
}

void TModelPanel::Refit()
{
    // The number is taken before the stretch is checked, so even a request with nothing to fit
    // makes any fit still running out of date.
    const int generation = Requests.Next();
    std::optional<TStretch> stretch = TakeStretch ? TakeStretch(cbxModelChannel->currentIndex()) : std::nullopt;
    if (!stretch) {
        Last.reset();
        lblModel->setText(tr("No samples on display."));
        // Listeners now find Result() empty and can drop a model drawn from earlier samples.
        emit Changed();
        return;
    }
    const int channel = cbxModelChannel->currentIndex();
    // to is the time of the last sample, From + (n − 1) × Step. For example, 100 samples at step
    // 0.01 from 2.0 end at 2.99.
    const double from = stretch->From, to = stretch->From + (static_cast<double>(stretch->Values.size()) - 1) * stretch->Step;
    const auto model = static_cast<TModel>(cbxModel->currentIndex());
    const std::string unit = TRun::Unit(cbxModelChannel->currentIndex());
    // An earlier result stays on show until the new one arrives, so dragging a marker does not
    // make the label flicker to "Fitting…".
    if (!Last)
        lblModel->setText(tr("Fitting\u2026"));
    // The QPointer becomes null if the panel is destroyed, and the queued lambda checks that
    // before it touches the panel.
    QPointer<TModelPanel> self(this);
    // The worker gets the shared counter and its own copy of the stretch, so it reads nothing from
    // the panel.
    RunInBackground([self, latest = Requests.Share(), generation, model, unit, channel, from, to,
                                          stretch = std::move(*stretch)] {
        // Checked when the task starts: a request superseded while it waited in the queue, or one
        // whose panel was destroyed (TLatest's destructor counts up), skips the fit.
        if (*latest != generation)
            return;  // a newer request follows
        TFit fit = FitModel(model, stretch.Values.data(), static_cast<int>(stretch.Values.size()), stretch.Step, unit);
        // Posted to the application object, so the lambda runs on the main thread. Only there is
        // the panel checked and used.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [self, generation, channel, from, to, fit = std::move(fit)] {
            // The check is repeated on the main thread, so a fit that finished after a newer
            // request was made is dropped.
            if (self && self->Requests.Is(generation))
                self->Show(fit, channel, from, to);
        }, Qt::QueuedConnection);
    });
}

bool TModelPanel::Drawn() const
{
    return chkModelDrawn->isChecked();
}

void TModelPanel::Show(const TFit& fit, int channel, double from, double to)
{
    Last = fit;
    LastChannel = channel;
    LastFrom = from;
    LastTo = to;
    // The label shows the same text that Copy puts on the clipboard.
    lblModel->setText(Text());
    emit Changed();
}

QString TModelPanel::Text() const
{
    if (!Last)
        return {};
    const TFit& fit = *Last;
    // %n picks the plural form that matches the sample count.
    QString text = tr("%1, %2, %n samples, t from the first marker's sample", nullptr, fit.Samples)
                       .arg(QString::fromUtf8(ModelEquation(fit.Model)), cbxModelChannel->currentText()) +
                   "\n";
    // A failed fit shows the header line and the error text only, with no parameters and no RMS.
    if (!fit.Ok())
        return text + tr("No fit: %1.").arg(QString::fromStdString(FitErrorText(fit)));
    for (const TFitParam& p : fit.Params)
        text += Symbol(p.Name) + " = " + Number(p.Value) + QString::fromUtf8(" \u00b1 ") + Number(p.Uncertainty) + " " +
                tr(p.Unit.c_str()) + "\n";
    return text + tr("RMS = %1    R\u00b2 = %2").arg(Number(fit.Rms), Number(fit.R2));
}
