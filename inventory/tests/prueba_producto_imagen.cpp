// The product form's picture (tab "Imagen"): imported from a file, stored with the product's save,
// read back when the product is shown, scrolled by keys and by dragging, and deleted.
#include "inventory/tests/PruebaProducto.h"

#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString No_Soportada = QStringLiteral("La imagen que ha seleccionado NO CORRESPONDE con los formatos que se pueden manejar, "
                                            "por favor utilize una imagen que corresponda a los formatos soportados");

// Works with real picture files in a temporary folder. A test queues the file dialog's answer with
// Elige, presses the import button and compares the stored bytes with the file's, both as hex.
// Modifica opens the form on a product and a tab, so a picture that must already be stored has to
// be inserted before it.
class Imagen : public PruebaProducto {
protected:
    // A picture file of the given size in the test's folder.
    QString Archivo(const QString& nombre, int ancho, int alto, const char* formato)
    {
        QImage imagen(ancho, alto, QImage::Format_RGB32);
        imagen.fill(Qt::darkGreen);
        const QString ruta = carpeta.filePath(nombre);
        // The format is passed explicitly, so the file name's extension does not decide how it is
        // written. It is an EXPECT because gtest's ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(imagen.save(ruta, formato)) << ruta.toStdString();
        return ruta;
    }
    static QByteArray Bytes(const QString& ruta)
    {
        QFile f(ruta);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    // Must be called before the button is pressed, as the dialog asks for its answer during the
    // click. An empty path stands for cancelling.
    void Elige(const QString& ruta, const QString& carpeta_dialogo = {}) { dialogos.Elige_Archivo(ruta, carpeta_dialogo); }
    // Takes a column or an expression. With count(*) the query returns "0" when there is no
    // picture, so absence can be compared as text too.
    QString Guardada(const char* columna, const char* codigo = "P001")
    {
        return bd->Valor(QStringLiteral("SELECT %1 FROM IN_PRODUCTO_IMAGEN WHERE CODIGO_EMPRESA = 'E01' AND CODIGO_PRODUCTO = '%2'")
                             .arg(QLatin1String(columna), QLatin1String(codigo)));
    }
    // Inserts by column position and always marks the picture as BMP, so the file given should be
    // one.
    void Guarda_Imagen_De(const char* codigo, const QString& ruta)
    {
        bd->Ejecuta(QStringLiteral("INSERT INTO IN_PRODUCTO_IMAGEN VALUES ('E01', '%1', 'BMP', decode('%2', 'hex'))")
                        .arg(QLatin1String(codigo), QString::fromLatin1(Bytes(ruta).toHex())));
    }
    QLabel* Foto() { return Etiqueta("PImagen"); }
    QPushButton* Boton(const char* nombre) { return Campo<QPushButton>(nombre); }
    QScrollBar* Barra(const char* nombre) { return Campo<QScrollBar>(nombre); }
    void Tecla(Qt::Key tecla)
    {
        // A failed assert leaves only this helper and the test goes on, but it avoids sending a
        // key to a null widget.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), tecla);
    }
    // What a window manager does when a dialog closes, then a click on the picture.
    void Pulsa_Imagen()
    {
        // Qt reports no focus widget while none of the application's windows is active, so the
        // window is activated and waited for before the click.
        forma->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(forma));
        QTest::mouseClick(Foto(), Qt::LeftButton, {}, QPoint(3, 3));
        // The click must put the focus on the frame, since the scrolling keys sent by Tecla go to
        // whatever has it.
        EXPECT_EQ(QApplication::focusWidget(), Campo<QFrame>("frmIMAGEN"));
    }

    // Each test has its own folder, deleted with its files when the fixture is destroyed.
    QTemporaryDir carpeta;
};

TEST_F(Imagen, ImportadaSeGrabaConElProductoYSeLeeAlMostrarlo)
{
    const QString foto = Archivo(QStringLiteral("arroz.JPG"), 40, 30, "JPG");
    Modifica("P001", selPRODUCTO::Imagen);
    // Tag holds the path of the file behind a picture that was read; it is empty while the product
    // has none.
    EXPECT_TRUE(Foto()->property("Tag").toString().isEmpty());
    Elige(foto);
    Boton("Importar")->click();
    EXPECT_EQ(Etiqueta("Archivo")->text(), foto);
    EXPECT_EQ(Foto()->size(), QSize(40, 30));
    // Nothing is stored before the save.
    EXPECT_EQ(Guardada("count(*)"), QStringLiteral("0"));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Guardada("TIPO_ARCHIVO"), QStringLiteral("JPG"));
    // The file's own bytes are stored, not a picture encoded again, which for a JPG would differ.
    EXPECT_EQ(Guardada("encode(IMAGEN, 'hex')"), QString::fromLatin1(Bytes(foto).toHex()));

    // Going to a product without a picture clears the view, so what appears on returning to P001
    // has been read again.
    Muestra("P002");
    EXPECT_TRUE(Foto()->pixmap().isNull());
    EXPECT_EQ(Foto()->size(), QSize(0, 0));
    Muestra("P001");
    const QString leida = Foto()->property("Tag").toString();
    ASSERT_FALSE(leida.isEmpty());
    EXPECT_EQ(Bytes(leida), Bytes(foto));
    EXPECT_EQ(Foto()->size(), QSize(40, 30));
    // Fitted, the picture takes the frame.
    Campo<QCheckBox>("AJUSTAR")->click();
    EXPECT_EQ(Foto()->size(), Campo<QFrame>("frmIMAGEN")->size());
    // Saving again without a new import leaves the stored picture alone.
    Acepta();
    EXPECT_EQ(Guardada("count(*)"), QStringLiteral("1"));
}

TEST_F(Imagen, ArchivoNoSoportadoSeRechazaUnaVezYCancelarTermina)
{
    const QString buena = Archivo(QStringLiteral("arroz.bmp"), 20, 10, "BMP");
    // A second folder, so that the folder where the dialog reopens can be told from the one of the
    // good picture.
    QTemporaryDir otra;
    const QString png = otra.filePath(QStringLiteral("arroz.png"));
    {
        QImage imagen(8, 8, QImage::Format_RGB32);
        imagen.fill(Qt::red);
        ASSERT_TRUE(imagen.save(png, "PNG"));
    }
    Modifica("P001", selPRODUCTO::Imagen);
    // Cancelled at once: nothing is imported, nothing said.
    Elige(QString());
    Boton("Importar")->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    EXPECT_EQ(Etiqueta("Archivo")->text(), QString());

    Elige(buena);
    Boton("Importar")->click();
    // A picture of a kind the products do not keep is refused once; the dialog comes back in its
    // folder, and cancelling it ends the import with the waiting picture as it was.
    Elige(png);
    // The second queued answer: it cancels, and names the folder where the dialog should have come
    // back.
    Elige(QString(), otra.path());
    Boton("Importar")->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{No_Soportada});
    EXPECT_EQ(Etiqueta("Archivo")->text(), buena);
    EXPECT_EQ(Foto()->size(), QSize(20, 10));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList());
    // The earlier BMP is still waiting after the refusal and the cancel, and this save stores it.
    EXPECT_EQ(Guardada("TIPO_ARCHIVO"), QStringLiteral("BMP"));
    EXPECT_EQ(Guardada("encode(IMAGEN, 'hex')"), QString::fromLatin1(Bytes(buena).toHex()));
}

TEST_F(Imagen, ImagenQueNoSePuedeLeerDeshaceTodoElProducto)
{
    const QString foto = Archivo(QStringLiteral("arroz.bmp"), 20, 10, "BMP");
    Modifica("P001", selPRODUCTO::Existencia);
    Grid* g = Rejilla("PRODPROV");
    // Adds a supplier with its conditions, so that the save has rows of another table to undo
    // besides the product's own.
    Caja("CODIGO_PROVEEDOR")->setText(QStringLiteral("4"));
    Boton("cmdNewCol")->click();
    Elige_Celda(g, 2, 6, QStringLiteral("D"), forma);
    Escribe_Celda(g, 2, 7, QStringLiteral("3"));
    Elige_Celda(g, 2, 9, QStringLiteral("1"), forma);
    Campo<QPlainTextEdit>("DESCRIPCION_PRODUCTO")->setPlainText(QStringLiteral("Arroz precocido"));
    Pestanas()->setCurrentIndex(selPRODUCTO::Imagen);
    Elige(foto);
    Boton("Importar")->click();
    // The file goes before the save: the picture is the last thing written, and everything goes back.
    ASSERT_TRUE(QFile::remove(foto));
    Acepta();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("No se pudo leer el archivo de la imagen: ") + foto});
    // The description, the supplier and the picture are each checked, because one left behind
    // would mean that the save was not a single transaction.
    EXPECT_EQ(Fila("DESCRIPCION_PRODUCTO"), QStringLiteral("Arroz blanco"));
    EXPECT_EQ(bd->Valor(QStringLiteral("SELECT count(*) FROM IN_PRODUCTO_PROVEEDOR")), QStringLiteral("0"));
    EXPECT_EQ(Guardada("count(*)"), QStringLiteral("0"));
    EXPECT_EQ(Modo(), QStringLiteral("Modificando"));
}

TEST_F(Imagen, TeclasYArrastreMuevenLasBarras)
{
    const QString grande = Archivo(QStringLiteral("grande.bmp"), 2000, 1500, "BMP");
    Modifica("P001", selPRODUCTO::Imagen);
    Elige(grande);
    Boton("Importar")->click();
    QScrollBar* h = Barra("Horizontal");
    QScrollBar* v = Barra("Vertical");
    ASSERT_TRUE(h->isVisible());
    ASSERT_TRUE(v->isVisible());
    EXPECT_TRUE(Campo<QWidget>("Bloque")->isVisible());
    // The bar ends where the picture's right edge meets the frame's: with a page of 500 the last
    // value would be 1500.
    EXPECT_EQ(h->maximum(), 2000 - h->pageStep());

    Pulsa_Imagen();
    Tecla(Qt::Key_Right);
    EXPECT_EQ(h->value(), 100);
    // An arrow moves 100 pixels, and the picture shifts the opposite way, to a negative position.
    EXPECT_EQ(Foto()->pos(), QPoint(-100, 0));
    Tecla(Qt::Key_Down);
    Tecla(Qt::Key_PageDown);
    EXPECT_EQ(v->value(), 100 + v->pageStep());
    // Thirty steps would add 3000 pixels, more than the picture's width, so the bar must stop at
    // its maximum.
    for (int i = 0; i < 30; ++i) Tecla(Qt::Key_Right);
    EXPECT_EQ(h->value(), h->maximum());
    Tecla(Qt::Key_Home);
    EXPECT_EQ(h->value(), 0);
    EXPECT_EQ(v->value(), 0);
    Tecla(Qt::Key_End);
    EXPECT_EQ(h->value(), h->maximum());
    EXPECT_EQ(v->value(), v->maximum());
    Tecla(Qt::Key_Home);

    // Dragged with the left button the picture follows the pointer; with the right one it stays.
    const auto arrastra = [this](Qt::MouseButton boton, QPoint desde, QPoint hasta) {
        // The local point stays at (5, 5) and only the global one changes. The picture moves under
        // the pointer, so the drag has to be measured in screen coordinates.
        QMouseEvent pulsa(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(desde), boton, boton, Qt::NoModifier);
        QApplication::sendEvent(Foto(), &pulsa);
        // In Qt a move event names no button of its own; the one held down goes in the second
        // argument, the set of pressed buttons.
        QMouseEvent mueve(QEvent::MouseMove, QPointF(5, 5), QPointF(hasta), Qt::NoButton, boton, Qt::NoModifier);
        QApplication::sendEvent(Foto(), &mueve);
        QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(hasta), boton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Foto(), &suelta);
    };
    arrastra(Qt::RightButton, QPoint(300, 300), QPoint(260, 280));
    EXPECT_EQ(h->value(), 0);
    arrastra(Qt::LeftButton, QPoint(300, 300), QPoint(260, 280));
    // The pointer goes from 300 to 260 across and from 300 to 280 down, so from zero the bars
    // advance 40 and 20.
    EXPECT_EQ(h->value(), 40);
    EXPECT_EQ(v->value(), 20);
    EXPECT_EQ(Foto()->pos(), QPoint(-40, -20));

    // Fitted, there is nothing to scroll.
    Campo<QCheckBox>("AJUSTAR")->click();
    EXPECT_FALSE(h->isVisible());
    EXPECT_FALSE(v->isVisible());
    EXPECT_FALSE(Campo<QWidget>("Bloque")->isVisible());
    // click() on the check box does not take the focus, so the key still goes where the scrolling
    // keys went, and now it must move nothing.
    Tecla(Qt::Key_Right);
    EXPECT_EQ(Foto()->pos(), QPoint(0, 0));
    Campo<QCheckBox>("AJUSTAR")->click();
    EXPECT_EQ(Foto()->size(), QSize(2000, 1500));
    EXPECT_TRUE(h->isVisible());
}

TEST_F(Imagen, EliminarBorraLaImagenGuardadaAlMomento)
{
    const QString foto = Archivo(QStringLiteral("arroz.bmp"), 12, 12, "BMP");
    // Stored before the form opens, so that the form finds a picture to delete.
    Guarda_Imagen_De("P001", foto);
    Modifica("P001", selPRODUCTO::Imagen);
    ASSERT_FALSE(Foto()->property("Tag").toString().isEmpty());
    dialogos.Responde(Boton_No);
    Boton("cmdDel_Imagen")->click();
    EXPECT_EQ(Guardada("count(*)"), QStringLiteral("1"));
    dialogos.Responde(Boton_Si);
    Boton("cmdDel_Imagen")->click();
    // Both clicks, the refused one and the accepted one, ask the same question, hence two equal
    // texts.
    EXPECT_EQ(dialogos.Toma_Textos(),
              QStringList(2, QStringLiteral("La eliminación de la imagen del producto no tiene reversión. Está seguro de eliminarla?")));
    // The row is gone without any Acepta, which is why the question warns that there is no way
    // back.
    EXPECT_EQ(Guardada("count(*)"), QStringLiteral("0"));
    EXPECT_TRUE(Foto()->pixmap().isNull());
    // With no picture left, the button only says so and asks nothing, so no answer is queued.
    Boton("cmdDel_Imagen")->click();
    EXPECT_EQ(dialogos.Toma_Textos(), QStringList{QStringLiteral("El producto no posee imagen a eliminar")});
}

}  // namespace
