/*
 * Fits the general bank form to the store: the constructor gives it the PV prefix, empties its
 * access right and adds the accounts, and Datos_seleccion points the list at PV_BANCO.
 */
#include "pos/selBANCO_PV.h"

#include "frame/ui/Listas.h"

selBANCO_PV::selBANCO_PV(QWidget* parent) : FormaBanco(QStringLiteral("selBANCO_PV"), QStringLiteral("PV"), parent)
{
    Derecho_Forma.clear();
    Agrega_Cuentas();
}

void selBANCO_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_BANCO");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_BANCO"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("DESCRIPCION_BANCO"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Orden_Lista = QStringLiteral("1");
}
