#include "pos/lisCLIENTE_PV.h"

#include "frame/db/Literales.h"
#include "frame/db/PatronLike.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Sistema.h"

lisCLIENTE_PV::lisCLIENTE_PV(QWidget* parent)
    : FormaLista(QStringLiteral("lisCLIENTE_PV"), QStringLiteral("Lista de clientes"), parent)
{
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el cliente"));
}

void lisCLIENTE_PV::Carga_Argumentos()
{
    const QString codigo = Desapila_Valor().toString();
    const QString nit = Desapila_Valor().toString();
    Columna_Retorno = Desapila_Valor().toString();
    Filtro_Codigo.clear();
    Filtro_NIT.clear();
    // The code reaches the statement as a number, never as its text: an argument that is not a
    // number is refused by the frame and the list stays empty.
    if (!codigo.isEmpty()) Filtro_Codigo = QStringLiteral(" And CODIGO_CLIENTE >= ") + Convierte_Numero_SQL(codigo);
    // The NITs that end with the text: what it holds is looked for as typed, wildcards included.
    if (!nit.isEmpty())
        Filtro_NIT = QStringLiteral(" And Rtrim(NIT_CLIENTE) Like ") + Convierte_Texto_SQL(QStringLiteral("%") + Escapa_Like(nit));
    Columnas_Retorno = Columna_Retorno == QLatin1String("2") ? QStringLiteral("2;") : QStringLiteral("1;");
}

void lisCLIENTE_PV::Define_Columnas()
{
    Limpia_Columnas();
    const QString C = QStringLiteral("C");
    Define_Columna(QStringLiteral("RTrim(NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1500, 0, C, 25, 0);
    Define_Columna(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código"), 1000, 0, C, 15, 0);
    Define_Columna(QStringLiteral("NOMBRE_FACTURA"), QStringLiteral("Nombre"), 3360, 0, C, 80, 0);
    Define_Columna(QStringLiteral("DIRECCION_FACTURA"), QStringLiteral("Dirección"), 3360, 0, C, 80, 0);
    Define_Columna(QStringLiteral("TELEFONO_CLIENTE"), QStringLiteral("Teléfono"), 1500, 0, C, 30, 0);
}
