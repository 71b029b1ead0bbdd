#pragma once
// Pick list of the company's active subfamilies with their family (an inactive family's active subfamilies too);
// returns the family's code, then the subfamily's.
#include "frame/forms/FormaLista.h"

class lisSUBFAMILIA final : public FormaLista {
    Q_OBJECT
public:
    explicit lisSUBFAMILIA(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_SubFamilia() { Llena(); }

protected:
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_FAMILIA F, IN_SUBFAMILIA S"); }
    // Both tables hold CODIGO_EMPRESA: the list names the family's itself.
    bool Por_Empresa() const override { return false; }
    QString Condicion() const override;
};
