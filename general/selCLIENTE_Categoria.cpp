// The client form's Categoría tab: the client's type, its class, currency, price level and terms.
#include "general/selCLIENTE_Privado.h"

#include "frame/ui/Sistema.h"

using namespace Forma_Cliente;

// Builds the page with the client's type, four coded fields and location, and reacts when the user
// changes them. One index ties each code to its label, description, list image, query and
// selection form, so the same order must hold in Crea_Categoria and CONLIS_DblClick. A code typed
// or picked from a list passes through textChanged, which looks up its description. For the type,
// TIPO_CLIENTE_DropDown stores the current value before TIPO_CLIENTE_Click compares it with the
// new one; a change can delete stored data of the former type and decides which detail tab is
// enabled.
void selCLIENTE::Crea_Categoria()
{
    QVBoxLayout* capa = Nueva_Pagina(d->TABS, QStringLiteral("Categoría"));
    d->TIPO_CLIENTE = new ComboDespliega;
    d->TIPO_CLIENTE->addItems({QStringLiteral("I: Persona Individual"), QStringLiteral("E: Empresa privada"),
                               QStringLiteral("G: Entidad gubernamental")});
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblTIPO_CLIENTE"), QStringLiteral("Tipo :"), d->TIPO_CLIENTE));
    d->TIPO_CLIENTE->setObjectName(QStringLiteral("TIPO_CLIENTE"));
    capa->addWidget(d->TIPO_CLIENTE);
    d->TIPO_CLIENTE->Al_Desplegar = [this] { TIPO_CLIENTE_DropDown(); };
    // Qt emits activated for a choice made by the user, not for an index set in code, so code that
    // changes the type must call TIPO_CLIENTE_Click itself to update the tabs.
    connect(d->TIPO_CLIENTE, &QComboBox::activated, this, [this] { TIPO_CLIENTE_Click(); });
    Campos_En(capa);
    const char* codigos[] = {"CODIGO_CLASE", "CODIGO_MONEDA", "CODIGO_NIVEL_PRECIO", "CODIGO_CONDICION"};
    const char* titulos[] = {"Clase de cliente:", "Moneda :", "Nivel de precio :", "Condición de pago :"};
    for (size_t i = 0; i < 4; ++i) {
        const QString columna = QLatin1String(codigos[i]);
        QLineEdit* caja = Agrega_Texto(columna, QString::fromUtf8(titulos[i]), 5, false);
        d->codigo[i] = caja;
        d->lbl[i] = findChild<QLabel*>(QStringLiteral("lbl") + columna);
        d->des[i] = Nueva_Etiqueta(nullptr, QStringLiteral("des") + columna, QString(), nullptr);
        d->des[i]->setFrameShape(QFrame::Panel);
        d->des[i]->setFrameShadow(QFrame::Sunken);
        // The box was placed in the page's own layout when it was created; it has to leave that
        // layout before it can share a row with its description.
        capa->removeWidget(caja);
        auto* fila = new QHBoxLayout;
        fila->addWidget(caja);
        fila->addWidget(d->des[i], 1);
        capa->addLayout(fila);
        caja->setMaximumWidth(Pixeles(855));
        auto* imagen = Nueva_Imagen_Lista(d->lbl[i]->parentWidget(), static_cast<int>(i));
        d->lbl[i]->setContentsMargins(0, 0, 14, 0);
        d->CONLIS[i] = imagen;
        for (QWidget* w : {static_cast<QWidget*>(caja), static_cast<QWidget*>(d->des[i]), static_cast<QWidget*>(d->lbl[i]),
                           static_cast<QWidget*>(imagen)})
            w->installEventFilter(this);
        // Codes are typed in capitals; each change shows the code's description.
        connect(caja, &QLineEdit::textEdited, this, [caja](const QString& texto) {
            // setText moves the cursor to the end, so the position is put back for edits in the
            // middle of a code. It does not emit textEdited, so this handler does not call itself.
            if (texto == texto.toUpper()) return;
            const int posicion = caja->cursorPosition();
            caja->setText(texto.toUpper());
            caja->setCursorPosition(posicion);
        });
        // Unlike textEdited, textChanged also fires for codes set by the program, so loaded and
        // picked codes get their description too. The index is captured by value: with i = 1 the
        // box is CODIGO_MONEDA and the query reads GN_MONEDA.
        connect(caja, &QLineEdit::textChanged, this, [this, i] {
            static const char* const consultas[][3] = {
                {"Select DESCRIPCION_CLASE From GN_CLASE_CLIENTE Where CODIGO_EMPRESA = ", " And CODIGO_CLASE = ", ""},
                {"Select DESCRIPCION_MONEDA From GN_MONEDA Where CODIGO_EMPRESA = ", " And CODIGO_MONEDA = ", ""},
                {"Select DESCRIPCION_NIVEL_PRECIO From GN_NIVEL_PRECIO Where CODIGO_EMPRESA = ", " And CODIGO_NIVEL_PRECIO = ", ""},
                {"Select DESCRIPCION_CONDICION From GN_CONDICION_PAGO Where CODIGO_EMPRESA = ", " And CODIGO_CONDICION = ", ""}};
            const QString texto = d->codigo[i]->text();
            if (texto.isEmpty()) {
                d->des[i]->clear();
                return;
            }
            d->des[i]->setText(Obtiene_Valor(QString::fromUtf8(consultas[i][0]) + Literal_Empresa()
                                             + QString::fromUtf8(consultas[i][1]) + Convierte_Texto_SQL(texto)));
        });
    }
    Campos_En(nullptr);
    d->UBICACION_CLIENTE = new QComboBox;
    d->UBICACION_CLIENTE->setObjectName(QStringLiteral("UBICACION_CLIENTE"));
    d->UBICACION_CLIENTE->addItems({QStringLiteral("L: Local"), QStringLiteral("E: Exportación")});
    capa->addWidget(Nueva_Etiqueta(nullptr, QStringLiteral("lblUBICACION_CLIENTE"), QStringLiteral("Ubicación :"), d->UBICACION_CLIENTE));
    capa->addWidget(d->UBICACION_CLIENTE);
    capa->addStretch();
}

void selCLIENTE::TIPO_CLIENTE_DropDown() { d->tipo_previo = Extrae_Codigo(d->TIPO_CLIENTE); }

void selCLIENTE::TIPO_CLIENTE_Click()
{
    const QString nuevo = Extrae_Codigo(d->TIPO_CLIENTE);
    const QString previo = d->tipo_previo;
    if (!previo.isEmpty() && previo != nuevo) {
        const QString condicion = d->Condicion();
        bool sigue = true;
        if (nuevo != QLatin1String("I")) {
            // Either table is enough to require the question. With no rows in both, the change
            // goes on without asking.
            if (Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_FECHA") + condicion
                                  + QStringLiteral(" Union Select 1 from GN_CLIENTE_PERSONA") + condicion)) {
                sigue = Muestra_Confirmacion(QStringLiteral("Se detectó que el tipo de cliente era PERSONA INDIVIDUAL y actualmente "
                                                            "posee información relacionada, al cambiar el tipo perderá toda la "
                                                            "información relacionada!! Está seguro de realizar el cambio??"),
                                             false) == Boton_Si;
                // One batch: the person's dates and data go together or both stay.
                if (sigue) Agrega_SQL(QStringLiteral("Delete From GN_CLIENTE_FECHA") + condicion + QLatin1Char(';'));
                sigue = sigue && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_PERSONA") + condicion + QLatin1Char(';'));
            }
            // The controls are emptied only once the delete has succeeded or was not needed, so a
            // refusal leaves the data on screen untouched.
            if (sigue) {
                Limpia_Persona();
                // Going through 0 rows drops the old lines; the second call leaves one row for new
                // entry.
                d->FECHAS->Asigna_MaxRows(0);
                d->FECHAS->Asigna_MaxRows(1);
            }
        } else {
            if (Existen_Registros(QStringLiteral("Select 1 from GN_CLIENTE_EMPRESA") + condicion)) {
                sigue = Muestra_Confirmacion(QStringLiteral("Se detectó que el tipo de cliente era EMPRESA y actualmente posee "
                                                            "información de contactos, al realizar el cambio perderá todos los "
                                                            "contactos registrados!! Está seguro de realizar el cambio??"),
                                             false) == Boton_Si;
                sigue = sigue && Ejecuta_SQL(QStringLiteral("Delete From GN_CLIENTE_EMPRESA") + condicion);
            }
            if (sigue) {
                d->CONTACTOS->Asigna_MaxRows(0);
                Agrega_Fila(d->CONTACTOS, true);
            }
        }
        // A refused question and a failed delete both end here.
        if (!sigue) {
            // Must be cleared before the nested call: with no previous type, that call skips the
            // comparison and only sets the tabs for the restored type, which ends the recursion
            // after one level.
            d->tipo_previo.clear();
            Selecciona_Codigo(d->TIPO_CLIENTE, previo);
            TIPO_CLIENTE_Click();
            return;
        }
    }
    d->TABS->setTabEnabled(Persona, nuevo == QLatin1String("I"));
    d->TABS->setTabEnabled(Empresa_Tab, nuevo != QLatin1String("I"));
    d->tipo_previo.clear();
}

void selCLIENTE::CONLIS_DblClick(int indice)
{
    // The lists open only while the codes can be changed.
    if (indice < 0 || indice > 3 || !d->CONLIS[static_cast<size_t>(indice)]->isVisibleTo(this)) return;
    if (Modo_Forma != 1 && Modo_Forma != 3) return;
    Intercambio intercambio;
    std::unique_ptr<FormaLista> lista;
    switch (indice) {
    case 0: lista = std::make_unique<lisCLASE_CLIENTE>(this); break;
    case 1: lista = std::make_unique<lisMONEDA>(this); break;
    case 2: lista = std::make_unique<lisNIVEL_PRECIO>(this); break;
    default: lista = std::make_unique<lisCONDICION_PAGO>(this); break;
    }
    QStringList valores;
    // Closing the list without a choice leaves the current code as it was.
    if (!Elige_De_Lista(*lista, valores) || valores.isEmpty()) return;
    // Setting the text triggers textChanged, which refreshes the description; the capitals handler
    // does not run for it.
    d->codigo[static_cast<size_t>(indice)]->setText(valores.first().trimmed());
}
