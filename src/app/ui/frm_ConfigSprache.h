#pragma once
#include <QDialog>
#include <QLocale>

#include <array>

class QLabel;
class QPushButton;
struct Kontext;

// The language choice: "please choose language" in each language and one
// button per language. The choice itself is Einstellungen::SpracheGewaehlt.
class frm_ConfigSprache final : public QDialog
{
    Q_OBJECT
public:
    explicit frm_ConfigSprache(Kontext &ctx, QWidget *parent = nullptr);

    // Top to bottom: German, English, French, Czech.
    std::array<QLabel *, 4> lbl_Query{};
    std::array<QPushButton *, 4> btn_Language{};

    // The button Return presses: on the first run the language of the
    // desktop (English when it is none of the four), later the current one.
    static int vorschlag(bool ersterStart, int sprachbasis, const QLocale &desktop);

public slots:
    // Escape keeps the current language; on the first run, without a control
    // box, the dialog ends only with a choice.
    void reject() override;

private:
    void btn_Language_Click(int index);

    Kontext &m_ctx;
};
