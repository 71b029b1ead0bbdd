#pragma once
// Pick list of the store's customers of the selected company, one row per NIT and code. The
// caller pushes what to return ("1" the NIT, "2" the code), the end of the NIT to look for and the
// lowest code, each filter empty for none; the list returns the chosen row's NIT or code.
#include "frame/forms/FormaLista.h"

class lisCLIENTE_PV final : public FormaLista {
    Q_OBJECT
public:
    explicit lisCLIENTE_PV(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers and rows.
    void Llena_Cliente() { Llena(); }

    // The filters as conditions (empty for none) and the column returned.
    QString Filtro_Codigo;
    QString Filtro_NIT;
    QString Columna_Retorno;

protected:
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("PV_CLIENTE"); }
    QString Condicion() const override { return Filtro_Codigo + Filtro_NIT; }
};
