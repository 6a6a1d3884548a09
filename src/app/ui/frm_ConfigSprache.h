#pragma once
#include <QDialog>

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

public slots:
    // Without a control box the dialog ends only with a choice.
    void reject() override {}

private:
    void btn_Language_Click(int index);

    Kontext &m_ctx;
};
