/*
 * Lists families joined to their subfamilies, one row for each matching pair, and returns two
 * codes from the chosen row. The aliases F and S are the ones Tabla declares.
 */
#include "inventory/lisSUBFAMILIA.h"

#include "frame/ui/Codigos.h"
#include "frame/ui/Listas.h"

lisSUBFAMILIA::lisSUBFAMILIA(QWidget* parent)
    : FormaLista(QStringLiteral("lisSUBFAMILIA"), QStringLiteral("Lista de familias y subfamilias"), parent)
{
    // Columns 1 and 3 are the codes; the family's description between them is shown but not
    // returned.
    Columnas_Retorno = QStringLiteral("1;3;");
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar la familia y subfamilia"));
}

QString lisSUBFAMILIA::Condicion() const
{
    // Starts without And, as this list writes the company condition itself.
    return QStringLiteral("F.CODIGO_EMPRESA = S.CODIGO_EMPRESA And F.CODIGO_EMPRESA = ") + Literal_Empresa() +
           QStringLiteral(" And F.CODIGO_FAMILIA = S.CODIGO_FAMILIA And S.ESTADO_SUBFAMILIA = 'A'");
}

void lisSUBFAMILIA::Define_Columnas()
{
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("F.CODIGO_FAMILIA"), QStringLiteral("Familia"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("F.DESCRIPCION_FAMILIA"), QStringLiteral("Descripción familia"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("S.CODIGO_SUBFAMILIA"), QStringLiteral("Sub familia"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("S.DESCRIPCION_SUBFAMILIA"), QStringLiteral("Descripción sub familia"), 3360, 0, c,
                   80, 0);
}
