/*
 * Builds and runs the dialog for one connection record. The constructor lays out the controls,
 * sets their captions and fills the port list. It then either presets a new record (index 0) or
 * loads record editIndex from Allgemeines, and finally arranges the form for the kind of
 * connection. Choosing a kind calls artGewaehlt, which rearranges the form and refreshes the
 * converter picture through konverterGewaehlt. OK passes the current entries from Eingabe to
 * EditPruefung::Ok and closes only when it accepts them; otherwise it shows the returned message
 * and focuses the field it names.
 */
#include "ranconn/frm_Edit.h"

#include "ranconn/Allgemeines.h"
#include "ranconn/Bilder.h"
#include "ranconn/Rueckfragen.h"
#include "ranconn/Texte.h"
#include "ranconn/Umgebung.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ranconn {
namespace {

// Pixel sizes for the pictures: ArtBild for the pictures of the two connection kinds, GeraeteBild
// for the converter picture.
constexpr int ArtBild = 32;
constexpr int GeraeteBild = 56;

// The caption of a converter button (the bus master's depends on the kind of
// connection).
int konverterText(int art, bool fern)
{
    // Returns a text number for Text. The bus master gets 214 on a remote connection and 217 on a
    // local one. Any kind not listed falls back to 219.
    switch (art) {
    case konverter::Pegelwandler: return 215;
    case konverter::PegelwandlerNurLokal: return 216;
    case konverter::Busmaster: return fern ? 214 : 217;
    case konverter::MitPavor: return 218;
    default: return 219;
    }
}

} // namespace

frm_Edit::frm_Edit(Allgemeines &a, int editIndex, QWidget *parent)
    : QDialog(parent), m_a(a), m_editIndex(editIndex)
{
    // The order matters. satzLaden fills the controls built by aufbauen and looks the record's
    // port up in the list that portsFuellen has just filled.
    aufbauen();
    texteSetzen();
    portsFuellen();
    // For a new record: local kind, ordinary level converter, and automatic hang-up on after 10
    // minutes.
    if (m_editIndex == 0) {
        setWindowTitle(Text(200));
        opt_remote[0]->setChecked(true);
        opt_Converter[konverter::Pegelwandler]->setChecked(true);
        chk_OffHook->setChecked(true);
        txb_min->setText(QStringLiteral("10"));
    } else if (!satzLaden()) {
        m_closeOnActivate = true;
        return;
    }
    // Run explicitly, because toggled does not fire when a button was already in the checked
    // state.
    artGewaehlt();
    // The checkbox signal only covers later changes, so the field's initial enabled state is set
    // here.
    txb_min->setEnabled(chk_OffHook->isChecked());
}

frm_Edit::~frm_Edit() = default;

void frm_Edit::aufbauen()
{
    setObjectName(QStringLiteral("frm_Edit"));
    auto *lay = new QVBoxLayout(this);
    lay->setSpacing(10);

    // Kind of connection, each with its picture.
    auto *arten = new QGridLayout;
    arten->setHorizontalSpacing(8);
    // Row 0 holds the local kind and row 1 the remote kind. artGewaehlt relies on index 1 meaning
    // remote.
    for (int i = 0; i < 2; ++i) {
        opt_remote[i] = new QRadioButton(this);
        opt_remote[i]->setObjectName(QStringLiteral("opt_remote%1").arg(i));
        img_remote[i] = new QLabel(this);
        img_remote[i]->setObjectName(QStringLiteral("img_remote%1").arg(i));
        img_remote[i]->setPixmap(i == 0 ? bilder::Lokal(ArtBild) : bilder::Fern(ArtBild));
        // The picture is made clickable through eventFilter, which checks the radio button of the
        // same row.
        img_remote[i]->installEventFilter(this);
        arten->addWidget(img_remote[i], i, 0);
        arten->addWidget(opt_remote[i], i, 1);
        // toggled fires for the button that turns off as well, so only the one turning on triggers
        // artGewaehlt, and it runs once per change.
        connect(opt_remote[i], &QRadioButton::toggled, this, [this](bool an) {
            if (an)
                artGewaehlt();
        });
    }
    arten->setColumnStretch(1, 1);
    lay->addLayout(arten);

    // The label: one field for a local connection, a frame with label and
    // number for a remote one. The dialog takes the size of what it shows.
    lay->setSizeConstraint(QLayout::SetFixedSize);
    // m_lokal and frm_Number swap visibility in artGewaehlt. With the fixed-size constraint set
    // just before, the dialog shrinks or grows to fit whichever is shown.
    m_lokal = new QWidget(this);
    auto *lokalLay = new QHBoxLayout(m_lokal);
    lokalLay->setContentsMargins(0, 0, 0, 0);
    lbl_LocName = new QLabel(m_lokal);
    txb_LocName = new QLineEdit(m_lokal);
    txb_LocName->setObjectName(QStringLiteral("txb_LocName"));
    lbl_LocName->setBuddy(txb_LocName);
    lokalLay->addWidget(lbl_LocName);
    lokalLay->addWidget(txb_LocName, 1);
    lay->addWidget(m_lokal);

    frm_Number = new QGroupBox(this);
    frm_Number->setObjectName(QStringLiteral("frm_Number"));
    auto *fern = new QGridLayout(frm_Number);
    lbl_Name = new QLabel(frm_Number);
    txb_Name = new QLineEdit(frm_Number);
    txb_Name->setObjectName(QStringLiteral("txb_Name"));
    lbl_Number = new QLabel(frm_Number);
    txb_Number = new QLineEdit(frm_Number);
    txb_Number->setObjectName(QStringLiteral("txb_Number"));
    lbl_Name->setBuddy(txb_Name);
    lbl_Number->setBuddy(txb_Number);
    fern->addWidget(lbl_Name, 0, 0);
    fern->addWidget(txb_Name, 0, 1);
    fern->addWidget(lbl_Number, 1, 0);
    fern->addWidget(txb_Number, 1, 1);
    fern->setColumnStretch(1, 1);
    lay->addWidget(frm_Number);

    // Port and converter side by side.
    auto *mitte = new QHBoxLayout;
    mitte->setSpacing(10);
    frm_Port = new QGroupBox(this);
    frm_Port->setObjectName(QStringLiteral("frm_Port"));
    auto *portLay = new QVBoxLayout(frm_Port);
    cmb_ComPorts = new QComboBox(frm_Port);
    cmb_ComPorts->setObjectName(QStringLiteral("cmb_ComPorts"));
    cmb_ComPorts->setMinimumContentsLength(7);
    cmb_ComPorts->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    portLay->addWidget(cmb_ComPorts);
    portLay->addStretch();
    mitte->addWidget(frm_Port);

    frm_Converter = new QGroupBox(this);
    frm_Converter->setObjectName(QStringLiteral("frm_Converter"));
    auto *konvLay = new QGridLayout(frm_Converter);
    // The button id is the converter kind itself, so checkedId yields the kind directly, or -1
    // while no button is checked.
    m_konverterGruppe = new QButtonGroup(this);
    int zeile = 0;
    // Buttons are stacked in the order of konverter::Reihenfolge, one per row. opt_Converter maps
    // each kind to its button for later lookup.
    for (int16_t art : konverter::Reihenfolge) {
        auto *b = new QRadioButton(frm_Converter);
        b->setObjectName(QStringLiteral("opt_Converter%1").arg(art));
        opt_Converter.insert(art, b);
        m_konverterGruppe->addButton(b, art);
        konvLay->addWidget(b, zeile++, 0);
    }
    img_Converter = new QLabel(frm_Converter);
    img_Converter->setObjectName(QStringLiteral("img_Converter"));
    img_Converter->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    img_Converter->setMinimumSize(GeraeteBild + 8, GeraeteBild);
    // The picture spans every button row counted in zeile.
    konvLay->addWidget(img_Converter, 0, 1, zeile, 1);
    konvLay->setColumnStretch(0, 1);
    // As with the kind buttons, only the button turning on triggers the picture update.
    connect(m_konverterGruppe, &QButtonGroup::idToggled, this, [this](int, bool an) {
        if (an)
            konverterGewaehlt();
    });
    mitte->addWidget(frm_Converter, 1);
    lay->addLayout(mitte);

    // Automatic hang-up of a modem line.
    frm_OffHook = new QGroupBox(this);
    frm_OffHook->setObjectName(QStringLiteral("frm_OffHook"));
    auto *auflegen = new QHBoxLayout(frm_OffHook);
    chk_OffHook = new QCheckBox(frm_OffHook);
    chk_OffHook->setObjectName(QStringLiteral("chk_OffHook"));
    txb_min = new QLineEdit(frm_OffHook);
    txb_min->setObjectName(QStringLiteral("txb_min"));
    txb_min->setMaxLength(5);
    txb_min->setAlignment(Qt::AlignRight);
    // The width fits five zeros, matching the five-character limit, plus 16 pixels of margin.
    txb_min->setFixedWidth(txb_min->fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 16);
    lbl_min = new QLabel(frm_OffHook);
    auflegen->addWidget(chk_OffHook);
    auflegen->addWidget(txb_min);
    auflegen->addWidget(lbl_min);
    auflegen->addStretch();
    // The minutes field is usable only while automatic hang-up is ticked. btn_Ok_Click relies on
    // this and skips focusing a disabled field.
    connect(chk_OffHook, &QCheckBox::toggled, txb_min, &QLineEdit::setEnabled);
    lay->addWidget(frm_OffHook);

    lbl_AdditionalSettings = new QLabel(this);
    lbl_AdditionalSettings->setObjectName(QStringLiteral("lbl_AdditionalSettings"));
    lbl_AdditionalSettings->setWordWrap(true);
    lbl_AdditionalSettings->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // Hidden until satzLaden finds extra settings in the record. These are shown but cannot be
    // edited here.
    lbl_AdditionalSettings->hide();
    lay->addWidget(lbl_AdditionalSettings);

    auto *unten = new QHBoxLayout;
    unten->addStretch();
    btn_Ok = new QPushButton(this);
    btn_Ok->setObjectName(QStringLiteral("btn_Ok"));
    btn_Cancel = new QPushButton(this);
    btn_Cancel->setObjectName(QStringLiteral("btn_Cancel"));
    // The default button, so Return in a line edit triggers the OK check.
    btn_Ok->setDefault(true);
    unten->addWidget(btn_Ok);
    unten->addWidget(btn_Cancel);
    lay->addLayout(unten);
    connect(btn_Ok, &QPushButton::clicked, this, &frm_Edit::btn_Ok_Click);
    connect(btn_Cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void frm_Edit::texteSetzen()
{
    btn_Ok->setText(Text(300));
    btn_Cancel->setText(Text(301));
    opt_remote[0]->setText(Text(209));
    opt_remote[1]->setText(Text(210));
    frm_Number->setTitle(Text(202));
    frm_Port->setTitle(Text(203));
    frm_Converter->setTitle(Text(205));
    lbl_LocName->setText(Text(206));
    lbl_Name->setText(Text(206));
    lbl_Number->setText(Text(207));
    chk_OffHook->setText(Text(212));
    lbl_min->setText(Text(213));
    // Every converter caption starts with its local form. artGewaehlt replaces the bus master's
    // caption once the kind is known.
    for (auto it = opt_Converter.cbegin(); it != opt_Converter.cend(); ++it)
        it.value()->setText(Text(konverterText(it.key(), false)));
}

void frm_Edit::portsFuellen()
{
    cmb_ComPorts->clear();
    // Each item's data is the port number as an int, which Eingabe reads back and satzLaden
    // searches with findData.
    const QVector<int16_t> ports = EditPruefung::PortsSuchen();
    for (int16_t p : ports)
        cmb_ComPorts->addItem(QStringLiteral("COM") + QString::number(p), int(p));
    if (!ports.isEmpty())
        cmb_ComPorts->setCurrentIndex(0);
}

bool frm_Edit::satzLaden()
{
    const Anschluss *s = m_a.Satz(m_editIndex);
    if (!s)
        return false;
    // A negative result is an error code from the bus library. Its text is shown, and the
    // constructor then marks the dialog to be closed.
    const int16_t test = EditPruefung::PortTesten(s->Port);
    if (test < 0) {
        Umgebung::rueckfragen().meldung(parentWidget(), EditPruefung::BusFehlerText(test), mb::OkOnly, QString());
        return false;
    }
    // The record's port, also when the search did not find it this time.
    int i = cmb_ComPorts->findData(int(s->Port));
    // If the port is not in this search's list, it is appended, so the stored port is kept rather
    // than silently replaced by the first one found.
    if (i < 0) {
        cmb_ComPorts->addItem(QStringLiteral("COM") + QString::number(s->Port), int(s->Port));
        i = cmb_ComPorts->count() - 1;
    }
    cmb_ComPorts->setCurrentIndex(i);
    setWindowTitle(Text(201));
    // A kind without a button leaves every button unchecked. gewaehlterKonverter then returns
    // m_konverterOhneKnopf, so the stored kind survives an OK.
    if (QRadioButton *b = opt_Converter.value(s->Converter))
        b->setChecked(true);
    else
        m_konverterOhneKnopf = s->Converter;
    // The name fills both name fields, so it is already in place whichever kind artGewaehlt shows.
    txb_Name->setText(s->Name);
    txb_LocName->setText(s->Name);
    txb_Number->setText(s->Number);

    // Built from up to two parts. For example, a delay of 200 gives Text(220), then "200", then
    // Text(221). An init string appends Text(222) followed by the string. The visibility check
    // uses the untrimmed text.
    QString zusatz;
    if (s->AdditionalDelay > 0)
        zusatz = Text(220) + QString::number(s->AdditionalDelay) + Text(221);
    if (!s->RemoteInitString.isEmpty())
        zusatz += Text(222) + s->RemoteInitString;
    lbl_AdditionalSettings->setText(zusatz.trimmed());
    lbl_AdditionalSettings->setVisible(!zusatz.isEmpty());

    // Only the record's own kind of connection is offered.
    const int eigen = s->ConnectionIsRemote ? 1 : 0;
    // The other kind's button and picture are hidden, so the kind cannot be changed. eventFilter
    // also ignores clicks for a hidden button.
    opt_remote[eigen]->setChecked(true);
    opt_remote[1 - eigen]->hide();
    img_remote[1 - eigen]->hide();

    chk_OffHook->setChecked(s->OffHookEnabled);
    // A time outside 1..300 (written by hand into the store) is shown as the
    // default: for a local connection the field is hidden, and OK would
    // refuse it for good.
    const bool zeitGueltig = s->OffHookTime >= 1 && s->OffHookTime <= 300;
    // For example, 45 is shown as 45, while 0 or 301 shows the default time of a fresh Anschluss.
    txb_min->setText(QString::number(zeitGueltig ? s->OffHookTime : Anschluss{}.OffHookTime));
    return true;
}

void frm_Edit::artGewaehlt()
{
    // Reads the button state, so this works the same whether it is called from the constructor or
    // from a toggle.
    const bool fern = opt_remote[1]->isChecked();
    m_lokal->setVisible(!fern);
    frm_Number->setVisible(fern);
    frm_Port->setTitle(Text(fern ? 204 : 203));
    frm_Converter->setTitle(Text(fern ? 211 : 205));
    frm_OffHook->setVisible(fern);
    QRadioButton *nurLokal = opt_Converter.value(konverter::PegelwandlerNurLokal);
    // Disabled rather than hidden, so the layout of the converter frame does not jump when the
    // kind changes.
    nurLokal->setEnabled(!fern);
    // The kind that is not offered for a remote connection gives way to the
    // ordinary level converter.
    if (fern && nurLokal->isChecked())
        opt_Converter.value(konverter::Pegelwandler)->setChecked(true);
    // The bus master's caption is the only one that depends on the kind, so it alone is reset
    // here.
    opt_Converter.value(konverter::Busmaster)->setText(Text(konverterText(konverter::Busmaster, fern)));
    // Called even when the checked button did not change, because the picture must reflect a
    // converter switched in the step above.
    konverterGewaehlt();
}

void frm_Edit::konverterGewaehlt()
{
    // The picture follows gewaehlterKonverter, so a stored kind without a button still shows its
    // own picture.
    img_Converter->setPixmap(bilder::Konverter(gewaehlterKonverter(), GeraeteBild));
}

int16_t frm_Edit::gewaehlterKonverter() const
{
    // checkedId is -1 while no button is checked. This happens only when satzLaden met a kind with
    // no button.
    const int id = m_konverterGruppe->checkedId();
    if (id >= 0)
        return static_cast<int16_t>(id);
    // Order of fallbacks: the checked button, then the stored kind without a button, then the
    // ordinary level converter.
    return m_konverterOhneKnopf >= 0 ? m_konverterOhneKnopf : konverter::Pegelwandler;
}

EditEingabe frm_Edit::Eingabe() const
{
    EditEingabe e;
    e.remote = opt_remote[1]->isChecked();
    // Port 0 stands for an empty list, where currentData would not hold a port.
    e.port = cmb_ComPorts->currentIndex() >= 0 ? static_cast<int16_t>(cmb_ComPorts->currentData().toInt()) : 0;
    e.converter = gewaehlterKonverter();
    e.locName = txb_LocName->text();
    e.name = txb_Name->text();
    e.number = txb_Number->text();
    e.offHook = chk_OffHook->isChecked();
    e.minuten = txb_min->text();
    return e;
}

void frm_Edit::btn_Ok_Click()
{
    // The check works on a snapshot of the entries. The header states that the accepted results
    // are left in the shared state, so accept only follows a successful check.
    const EditErgebnis r = EditPruefung::Ok(m_a, m_editIndex, Eingabe());
    if (!r.ok) {
        Umgebung::rueckfragen().meldung(this, r.meldung, mb::Exclamation, Text(201));
        // Maps the field the check names to its edit. EditFeld::Keins leaves feld null, and only
        // the message is shown.
        QLineEdit *feld = nullptr;
        switch (r.fokus) {
        case EditFeld::LocName: feld = txb_LocName; break;
        case EditFeld::Name: feld = txb_Name; break;
        case EditFeld::Number: feld = txb_Number; break;
        case EditFeld::Minuten: feld = txb_min; break;
        case EditFeld::Keins: break;
        }
        // A field that cannot take focus, such as the minutes field while hang-up is off or a
        // field of the hidden kind, is not focused.
        if (feld && feld->isEnabled()) {
            feld->setFocus();
            feld->selectAll();
        }
        return;
    }
    accept();
}

bool frm_Edit::eventFilter(QObject *objekt, QEvent *ereignis)
{
    // Only a mouse press counts. The row's radio button is checked, which through its toggled
    // signal rearranges the form.
    if (ereignis->type() == QEvent::MouseButtonPress)
        for (int i = 0; i < 2; ++i)
            if (objekt == img_remote[i] && !opt_remote[i]->isHidden())
                opt_remote[i]->setChecked(true);
    // The event is passed on rather than consumed, so the picture still gets its normal handling.
    return QDialog::eventFilter(objekt, ereignis);
}

} // namespace ranconn
