#pragma once
#include "app/SoftInfo.h"

#include <QDialog>

struct Kontext;

// The about box: program, purpose and the versions of the pieces in use.
class frm_SoftInfo final : public QDialog
{
    Q_OBJECT
public:
    frm_SoftInfo(const Kontext &ctx, const SoftInfoDaten &daten, QWidget *eltern = nullptr);
};
