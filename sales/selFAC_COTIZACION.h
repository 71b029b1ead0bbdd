#pragma once
// The quotations of a branch (FA_COTIZACION_ENC and its children): priced offers to a client,
// numbered by the database when first saved, quoted (C) while they may change, then either turned
// into a sales order by the database (P, with the order's number) or annulled with a reason (X).
// A quotation has no payments; it is printed in any state.
#include "sales/DocumentoVenta.h"

class selFAC_COTIZACION final : public DocumentoVenta {
    Q_OBJECT
public:
    explicit selFAC_COTIZACION(QWidget* parent = nullptr);
    ~selFAC_COTIZACION() override;

    void Define_Sel() override;
    void Datos_seleccion() override;

    // The shown quotation made into a sales order by the database, whose number is shown; or
    // annulled with a reason.
    void Genera_Pedido();
    void Anula_Doc();

protected:
    QStringList Tablas_Hijas() const override;
    void Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador) override;
    bool Admite_Mantenimiento(const QString& estado, bool modificar) const override;
    void Opcion_Extra(const QString& clave) override;

private:
    // Whether the selected row is quoted; otherwise the refusal for the action (its key) is shown.
    bool Cotizada(const QString& clave);
    // The quotation's own words on the shared tabs: the lines' note and tools, the audit's
    // columns and rows, the totals' concepts, signs and rate tips.
    void Leyendas_Lineas();
    void Leyendas_Auditoria();
    void Leyendas_Totales();
};
