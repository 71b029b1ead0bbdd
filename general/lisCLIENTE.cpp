/*
 * Lists clients joined with their tax identities. Carga_Argumentos turns the caller's argument
 * into Filtro_Cliente, and Condicion appends it to the fixed part of the WHERE text, so the
 * arguments must be read before the condition is asked for.
 */
#include "general/lisCLIENTE.h"

#include "frame/db/Literales.h"
#include "frame/forms/Inicio.h"
#include "frame/ui/Codigos.h"
#include "frame/ui/Sistema.h"

lisCLIENTE::lisCLIENTE(QWidget* parent) : FormaLista(QStringLiteral("lisCLIENTE"), QStringLiteral("Lista de clientes"), parent)
{
    // Column positions counted from 1 in the order of Define_Columnas: 1 is the client code and 3
    // the N.I.T. A column inserted before the third would change what the caller receives.
    Columnas_Retorno = QStringLiteral("1;3;");
    Asigna_Ayuda_Aceptar(QStringLiteral("Seleccionar el cliente"));
}

void lisCLIENTE::Carga_Argumentos()
{
    const QString cliente = Desapila_Valor().toString();
    // Emptied first, so that a filter from an earlier use does not survive an empty argument. With
    // the argument 25 it becomes " And GN_CLIENTE.CODIGO_CLIENTE = 25".
    Filtro_Cliente.clear();
    // The code reaches the statement as a number read from the argument, never as its text: an
    // argument that is not a number is refused by the frame and the list stays empty.
    if (!cliente.isEmpty())
        Filtro_Cliente = QStringLiteral(" And GN_CLIENTE.CODIGO_CLIENTE = ") + Convierte_Numero_SQL(cliente);
}

QString lisCLIENTE::Condicion() const
{
    // Begins without And because Por_Empresa is false and the company is named here. Both code
    // equalities are needed to pair each client with its own identities; a client without a row in
    // GN_CLIENTE_NIT does not appear.
    return QStringLiteral("GN_CLIENTE.CODIGO_EMPRESA = ") + Literal_Empresa()
        + QStringLiteral(" And GN_CLIENTE.ESTADO_CLIENTE = 'A'"
                         " And GN_CLIENTE.CODIGO_EMPRESA = GN_CLIENTE_NIT.CODIGO_EMPRESA"
                         " And GN_CLIENTE.CODIGO_CLIENTE = GN_CLIENTE_NIT.CODIGO_CLIENTE")
        + Filtro_Cliente;
}

void lisCLIENTE::Define_Columnas()
{
    Limpia_Columnas();
    const QString C = QStringLiteral("C");
    // Names carry their table because both tables have a CODIGO_CLIENTE, which would be ambiguous
    // alone.
    Define_Columna(QStringLiteral("GN_CLIENTE.CODIGO_CLIENTE"), QStringLiteral("Código"), 1000, 0, C, 15, 0);
    Define_Columna(QStringLiteral("GN_CLIENTE.NOMBRE_CLIENTE"), QStringLiteral("Nombre"), 3360, 0, C, 80, 0);
    Define_Columna(QStringLiteral("RTrim(GN_CLIENTE_NIT.NIT_CLIENTE)"), QStringLiteral("N.I.T."), 1500, 0, C, 25, 0);
    Define_Columna(QStringLiteral("GN_CLIENTE.TELEFONO_CLIENTE"), QStringLiteral("Teléfono"), 1500, 0, C, 30, 0);
    Define_Columna(QStringLiteral("GN_CLIENTE.DIRECCION_CLIENTE"), QStringLiteral("Dirección"), 3360, 0, C, 80, 0);
    Define_Columna(QStringLiteral("GN_CLIENTE.EMAIL_CLIENTE"), QStringLiteral("Correo electrónico"), 3360, 0, C, 80, 0);
    Define_Columna(QStringLiteral("GN_CLIENTE.SALDO_CLIENTE"), QStringLiteral("Saldo"), 1500, 0, QStringLiteral("N"), 12, 2);
    Define_Columna(QStringLiteral("RTrim(GN_CLIENTE.CODIGO_CLASE)"), QStringLiteral("Clase"), 660, 0, C, 5, 0);
    Define_Columna(QStringLiteral("RTrim(GN_CLIENTE.CODIGO_MONEDA)"), QStringLiteral("Moneda"), 660, 0, C, 5, 0);
    Define_Columna(QStringLiteral("RTrim(GN_CLIENTE.CODIGO_NIVEL_PRECIO)"), QStringLiteral("N.Precio"), 660, 0, C, 5, 0);
    Define_Columna(QStringLiteral("RTrim(GN_CLIENTE.CODIGO_CONDICION)"), QStringLiteral("C.Pago"), 660, 0, C, 5, 0);
}
