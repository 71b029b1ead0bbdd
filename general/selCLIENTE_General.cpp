// The client form's General tab (identity, address, credit), and the mail and web it opens.
#include "general/selCLIENTE_Privado.h"

using namespace Forma_Cliente;

// Campos_En(capa) directs the fields made by the Agrega_ calls to this page, and
// Campos_En(nullptr) ends that. It is switched off around the start date, which is laid out by
// hand to share its row with MASK[0], and on again for the state.
void selCLIENTE::Crea_General()
{
    QVBoxLayout* capa = Nueva_Pagina(d->TABS, QStringLiteral("General"));
    Campos_En(capa);
    d->CODIGO_CLIENTE = Agrega_Clave(QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("Código :"), 10);
    {
        Opciones_Numero numero;
        numero.es_largo = true;
        Configura_Numero(d->CODIGO_CLIENTE, numero);
    }
    d->NOMBRE_CORTO_CLIENTE = Agrega_Texto(QStringLiteral("NOMBRE_CORTO_CLIENTE"), QStringLiteral("Nombre corto :"), 20, false);
    d->NOMBRE_CLIENTE = Agrega_Multilinea(QStringLiteral("NOMBRE_CLIENTE"), QStringLiteral("Nombre :"), 80, true);
    d->TELEFONO_CLIENTE = Agrega_Texto(QStringLiteral("TELEFONO_CLIENTE"), QStringLiteral("Teléfono :"), 30, false);
    d->FAX_CLIENTE = Agrega_Texto(QStringLiteral("FAX_CLIENTE"), QStringLiteral("Fax :"), 30, false);
    d->DIRECCION_CLIENTE = Agrega_Texto(QStringLiteral("DIRECCION_CLIENTE"), QStringLiteral("Dirección :"), 80, false);
    d->EMAIL_CLIENTE = Agrega_Texto(QStringLiteral("EMAIL_CLIENTE"), QStringLiteral("Dirección electrónica :"), 80, false);
    d->EMAIL_CLIENTE->setToolTip(QStringLiteral("Utilice DblClick para enviar correo electrónico a la dirección ingresada"));
    d->WEBSITE_CLIENTE = Agrega_Texto(QStringLiteral("WEBSITE_CLIENTE"), QStringLiteral("Página internet :"), 80, false);
    d->WEBSITE_CLIENTE->setToolTip(QStringLiteral("Utilice DblClick para navegar a la página ingresada"));
    {
        Opciones_Numero monto;
        monto.decimales = 2;
        monto.miles = true;
        d->LIMITE_CREDITO_CLIENTE =
            Agrega_Numero(QStringLiteral("LIMITE_CREDITO_CLIENTE"), QStringLiteral("Límite crédito :"), 20, monto, true);
    }
    d->SALDO_CLIENTE = Agrega_Lectura(QStringLiteral("SALDO_CLIENTE"), QStringLiteral("Saldo :"), 20);
    // Set before the textChanged connection below exists, so this first text does not pass through
    // the formatter and must already have its two decimals.
    d->SALDO_CLIENTE->setText(QStringLiteral("0.00"));
    Campos_En(nullptr);
    d->FECHA_INICIO_RELACION = Nueva_Fecha(nullptr, QStringLiteral("FECHA_INICIO_RELACION"), false);
    d->MASK[0] = Nueva_Etiqueta(nullptr, QStringLiteral("MASK"), QString(), nullptr);
    d->MASK[0]->setAccessibleName(QStringLiteral("MASK(0)"));
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblFECHA_INICIO_RELACION"), QStringLiteral("Inicio relación :"),
                             d->FECHA_INICIO_RELACION));
    {
        auto* fila = new QHBoxLayout;
        fila->addWidget(d->FECHA_INICIO_RELACION);
        fila->addWidget(d->MASK[0], 1);
        capa->addLayout(fila);
    }
    Campos_En(capa);
    d->ESTADO_CLIENTE = Agrega_Estado(QStringLiteral("ESTADO_CLIENTE"), QStringLiteral("Estado :"));
    Campos_En(nullptr);
    capa->addStretch();
    // These labels are looked up by object name, so the search must follow the calls that create
    // the fields. With another name findChild would give null, and the loop below calls a method
    // on each pointer.
    d->lblEMAIL_CLIENTE = findChild<QLabel*>(QStringLiteral("lblEMAIL_CLIENTE"));
    d->lblWEBSITE_CLIENTE = findChild<QLabel*>(QStringLiteral("lblWEBSITE_CLIENTE"));
    // The filter lets this form see the events of both fields and their labels, which double-click
    // handling depends on. The casts give the list a single element type.
    for (QWidget* w : {static_cast<QWidget*>(d->EMAIL_CLIENTE), static_cast<QWidget*>(d->WEBSITE_CLIENTE),
                       static_cast<QWidget*>(d->lblEMAIL_CLIENTE), static_cast<QWidget*>(d->lblWEBSITE_CLIENTE)})
        w->installEventFilter(this);
    // The balance is the documents' own: whatever it holds is shown with two decimals.
    connect(d->SALDO_CLIENTE, &QLineEdit::textChanged, this, [this] {
        QLineEdit* saldo = d->SALDO_CLIENTE;
        // Formatting rewrites the text of the same field; without the blocker that change would
        // emit textChanged again and re-enter this slot.
        const QSignalBlocker bloqueo(saldo);
        Formatea_Numero(saldo, 2, false, true);
    });
}

// The field may hold several mailboxes separated by semicolons or commas. They are split and
// trimmed, and blank pieces are dropped: "ana; luis,," gives "ana" and "luis".
void selCLIENTE::EMAIL_CLIENTE_DblClick()
{
    const QString correo = d->EMAIL_CLIENTE->text().trimmed();
    if (correo.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar un buzón de correo electrónico"));
        return;
    }
    QStringList direcciones;
    for (const QString& parte : correo.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
        if (!parte.trimmed().isEmpty()) direcciones << parte.trimmed();
    Abre_Documento(this, Direccion_Correo(direcciones));
}

void selCLIENTE::WEBSITE_CLIENTE_DblClick()
{
    QString pagina = d->WEBSITE_CLIENTE->text().trimmed();
    if (pagina.isEmpty()) {
        Muestra_Error(QStringLiteral("Debe ingresar una dirección de internet"));
        return;
    }
    // Only web pages open from here: another scheme (a file, a program) is refused, and an address
    // without a scheme is taken as http.
    static const QRegularExpression esquema(QStringLiteral("^([A-Za-z][A-Za-z0-9+.-]*):(?!\\d)"));
    const QRegularExpressionMatch m = esquema.match(pagina);
    if (m.hasMatch()) {
        const QString nombre = m.captured(1).toLower();
        if (nombre != QLatin1String("http") && nombre != QLatin1String("https")) {
            Muestra_Error(QStringLiteral("Solo puede navegar a direcciones de internet (http o https): ") + pagina);
            return;
        }
    } else {
        pagina = QStringLiteral("http://") + pagina;
    }
    // The scheme alone is not enough: "https:pagina" passes the test above but has no host, so it
    // is refused here.
    const QUrl url(pagina, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()) {
        Muestra_Error(QStringLiteral("Solo puede navegar a direcciones de internet (http o https): ") + d->WEBSITE_CLIENTE->text().trimmed());
        return;
    }
    Abre_Documento(this, url.toString(QUrl::FullyEncoded));
}

// Gathers the addresses of the checked clients in the list into a single mail. Cell 7 supplies the
// address; for a client without one, the text of cell 2 goes into the notice of those left out.
void selCLIENTE::Multiples_correos()
{
    QStringList direcciones;
    QString sin_direccion;
    bool marcado = false;
    for (int i = 1; i <= Registros->Total_Filas(); ++i) {
        ItemLista* item = Registros->Item(i);
        if (item->checkState(0) != Qt::Checked) continue;
        // The first checked client triggers the confirmation, so it is asked once, and not at all
        // when nothing is checked. After the loop the same flag tells whether there was any
        // checked client.
        if (!marcado) {
            marcado = true;
            if (Muestra_Confirmacion(QStringLiteral("Está seguro de asociar todos los clientes marcados a un correo electrónico?"), false)
                != Boton_Si)
                return;
        }
        const QString correo = ListaRegistros::Celda(item, 7).trimmed();
        if (!correo.isEmpty()) direcciones << correo;
        else sin_direccion += ListaRegistros::Celda(item, 2) + QLatin1Char('\r');
    }
    if (!marcado) {
        Muestra_Error(QStringLiteral("Debe marcar (en el cuadro del lado izquierdo de cada cliente) aquellos clientes que desea incluir "
                                     "en el correo electrónico"));
        return;
    }
    // This notice does not stop the mail: clients with an address go on. If none has one, the
    // error below follows it and the method ends.
    if (!sin_direccion.isEmpty())
        Muestra_Aviso(QStringLiteral("Los clientes que ha seleccionado y que se listan a continuación no seran incluidos en el correo "
                                     "electrónico porque NO POSEEN dirección electrónica:\r")
                      + sin_direccion);
    if (direcciones.isEmpty()) {
        Muestra_Error(QStringLiteral("No se encontró ninguna dirección electrónica en los clientes que ha seleccionado, no podrá enviar "
                                     "el correo electrónico."));
        return;
    }
    // One client's cell may hold several addresses, so each is split as in EMAIL_CLIENTE_DblClick:
    // cells "ana; luis" and "eva" are two entries in direcciones and three in todas.
    QStringList todas;
    for (const QString& correo : direcciones)
        for (const QString& parte : correo.split(QRegularExpression(QStringLiteral("[;,]")), Qt::SkipEmptyParts))
            if (!parte.trimmed().isEmpty()) todas << parte.trimmed();
    Abre_Documento(this, Direccion_Correo(todas));
}
