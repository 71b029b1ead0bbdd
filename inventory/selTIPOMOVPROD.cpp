/*
 * Maintains the stock movement types of IN_TIPO_MOVIMIENTO on top of FormaCatalogo. The
 * constructor declares the edit fields and keeps the two combos that Limpiar has to reset, while
 * Datos_seleccion declares the list over the same table columns. The list spells out the coded
 * columns with the same texts the combos offer, so a change to an item's text has to be made in
 * both places.
 */
#include "inventory/selTIPOMOVPROD.h"

#include "frame/ui/Listas.h"

#include <QComboBox>

selTIPOMOVPROD::selTIPOMOVPROD(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selTIPOMOVPROD"), QStringLiteral("Tipos de movimiento de mercadería"), parent)
{
    Agrega_Clave(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("DESCRIPCION_TIPO_MOVIMIENTO"), QStringLiteral("Descripción :"), 80, true);
    Agrega_Texto(QStringLiteral("DESCRIPCION_CORTA_TIPO_MOVIMIENTO"), QStringLiteral("Descripción corta :"), 20, false);
    movimiento_ = Agrega_Combo(QStringLiteral("TIPO_MOVIMIENTO"), QStringLiteral("Movimiento en mercadería :"),
                               {QStringLiteral("E: Entrada"), QStringLiteral("S: Salida")}, true);
    sugerencia_ = Agrega_Combo_Numero(QStringLiteral("SUGERENCIA_DE_COMPRA"), QStringLiteral("Sugiere compra :"),
                                      {QStringLiteral("0: No"), QStringLiteral("1: Si")}, true);
    Agrega_Estado(QStringLiteral("ESTADO_TIPO_MOVIMIENTO"), QStringLiteral("Estado :"));
}

void selTIPOMOVPROD::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("IN_TIPO_MOVIMIENTO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_TIPO_MOVIMIENTO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_TIPO_MOVIMIENTO"), QStringLiteral("Descripción tipo movimiento"), 3360, 0, c,
                   80, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_CORTA_TIPO_MOVIMIENTO"), QStringLiteral("Descripción corta"), 1440, 0, c, 20,
                   0);
    // Whatever is not 'E' is listed as an exit, a null included.
    Define_Columna(QStringLiteral("Case TIPO_MOVIMIENTO When 'E' Then 'E: Entrada' Else 'S: Salida' End"),
                   QStringLiteral("Movimiento"), 1300, 0, c, 20, 0);
    // Here the Else is the yes: a null flag is listed as "1: Si".
    Define_Columna(QStringLiteral("Case SUGERENCIA_DE_COMPRA When 0 Then '0: No' Else '1: Si' End"),
                   QStringLiteral("Sugiere compra"), 1500, 0, c, 20, 0);
    Define_Columna(QStringLiteral("Case ESTADO_TIPO_MOVIMIENTO When 'A' Then 'A: Activo' Else 'I: Inactivo' End"),
                   QStringLiteral("Estado"), 1000, 0, c, 20, 0);
    Orden_Lista = QStringLiteral("1");
}

void selTIPOMOVPROD::Limpiar()
{
    // The base clears first, so that the two resets below have the last word on the combos.
    FormaCatalogo::Limpiar();
    // The user chooses entry or exit, and the purchase flag, for every new type.
    movimiento_->setCurrentIndex(-1);
    sugerencia_->setCurrentIndex(-1);
}
