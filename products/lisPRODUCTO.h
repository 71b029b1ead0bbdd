#pragma once
// Pick list of the company's products. The caller pushes a flag (True: return the code the
// company's users type, as its parameter names it; False: the system code), then a text (or the
// text box holding it): a product code that the list leaves out, or empty. Typed text is only ever
// that code. A program that must narrow the list further gives its own condition with
// Asigna_Condicion before showing it.
#include "frame/forms/FormaLista.h"

class lisPRODUCTO : public FormaLista {
    Q_OBJECT
public:
    explicit lisPRODUCTO(QWidget* parent = nullptr);
    // The fill method: columns, search entries, headers, the returned column and rows.
    void Llena_Producto() { Llena(); }

    // A condition built by the calling program (values made literals by the frame), beginning
    // with "And": it takes the place of the active-state filter.
    void Asigna_Condicion(const QString& condicion);

    bool Codigo_En_Uso = false;

protected:
    // A list of another product table: the short description shown or not, the state filter
    // ("" for none) and how the company types its products.
    lisPRODUCTO(const QString& nombre, bool descripcion_corta, QWidget* parent);
    void Carga_Argumentos() override;
    void Define_Columnas() override;
    QString Tabla() const override { return QStringLiteral("IN_PRODUCTO"); }
    QString Condicion() const override;
    virtual QString Filtro_Estado() const { return QStringLiteral(" And ESTADO_PRODUCTO = 'A'"); }
    virtual QString Utiliza_Empresa() const;

private:
    QString condicion_programa_;
    bool descripcion_corta_ = true;
};
