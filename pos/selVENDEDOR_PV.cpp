/*
 * Sets up a catalogue form over PV_VENDEDOR: the constructor builds the boxes, and Datos_seleccion
 * gives the table and the columns of its list. A login can be typed or picked from the store
 * users' list, and both ways end in a text change of the same box. That change looks up the user's
 * name, so the label follows the login.
 */
#include "pos/selVENDEDOR_PV.h"

#include "frame/db/Conexion.h"
#include "frame/db/Literales.h"
#include "frame/forms/FormaLista.h"
#include "frame/ui/Sistema.h"
#include "frame/ui/Teclas.h"
#include "pos/lisUSUARIO_PV.h"

#include <QLabel>
#include <QLineEdit>

selVENDEDOR_PV::selVENDEDOR_PV(QWidget* parent)
    : FormaCatalogo(QStringLiteral("selVENDEDOR_PV"), QStringLiteral("Vendedores"), parent)
{
    Derecho_Forma.clear();
    resize(Pixeles(9600), Pixeles(5400));
    Agrega_Clave(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Código :"), 5);
    Agrega_Multilinea(QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Nombre completo :"), 80, true);
    const Campo_Lista usuario =
        Agrega_Texto_Lista(QStringLiteral("USUARIO"), QStringLiteral("Usuario :"), 15, 0, [this] { USUARIO_DblClick(); });
    USUARIO = usuario.caja;
    desUSUARIO = usuario.descripcion;
    CONLIS = usuario.imagen;
    connect(USUARIO, &QLineEdit::textChanged, this, [this] { USUARIO_Change(); });
}

void selVENDEDOR_PV::Datos_seleccion()
{
    Tabla_Forma = QStringLiteral("PV_VENDEDOR");
    Limpia_Columnas();
    const QString c = QStringLiteral("C");
    Define_Columna(QStringLiteral("CODIGO_VENDEDOR"), QStringLiteral("Código"), 705, 0, c, 5, 0);
    Define_Columna(QStringLiteral("NOMBRE_VENDEDOR"), QStringLiteral("Descripción"), 3360, 0, c, 80, 0);
    Define_Columna(QStringLiteral("USUARIO"), QStringLiteral("Usuario"), 1440, 0, c, 15, 0);
    Orden_Lista = QStringLiteral("1");
}

void selVENDEDOR_PV::USUARIO_Change()
{
    const QString login = USUARIO->text();
    if (login.isEmpty()) {
        desUSUARIO->clear();
        return;
    }
    // Runs at every change of the text, so a half-typed login is looked up too. The statement has
    // no quotes of its own: Convierte_Texto_SQL has to supply them.
    desUSUARIO->setText(Obtiene_Valor(
        QStringLiteral("Select APELLIDOS_USUARIO || ', ' || NOMBRES_USUARIO From PV_USUARIO Where USUARIO = ")
        + Convierte_Texto_SQL(login)));
}

void selVENDEDOR_PV::USUARIO_DblClick()
{
    if (Modo_Forma == 2) return;
    Intercambio intercambio;
    QStringList valores;
    // A list closed without a choice leaves the login as it was.
    if (!Elige_De_Lista(Lista_Unica<lisUSUARIO_PV>(), valores) || valores.isEmpty()) return;
    USUARIO->setText(valores.first());
}
