#pragma once
// The sales orders of a branch (FA_PEDIDO_ENC and its children): numbered by the database when
// first saved, pending (P) while they may change, partly (R) or fully (F) invoiced by the
// database, or annulled (X); a pending order may also be deleted outright.
#include "sales/DocumentoVenta.h"

class selFAC_PEDIDO final : public DocumentoVenta {
    Q_OBJECT
public:
    explicit selFAC_PEDIDO(QWidget* parent = nullptr);
    ~selFAC_PEDIDO() override;

    void Define_Sel() override;
    void Datos_seleccion() override;
    QString Cond_seleccion() override;
    // The shown order printed with the "FA_Pedido" template, whatever its state.
    void Imprime_Pedido();

    // The series the order's invoice will take.
    QComboBox* SERIE = nullptr;

protected:
    QList<QPair<QString, QString>> Llave_Propia() const override;
    QStringList Tablas_Hijas() const override;
    void Derechos_Fila(const QString& estado, bool aut, bool ope, bool creador) override;
    bool Admite_Mantenimiento(const QString& estado, bool modificar) const override;
    QString Numero_Siguiente() override;
    bool Pagos_Disponibles() override;
    void Opcion_Extra(const QString& clave) override;
    void Llena_Combos() override;
};
